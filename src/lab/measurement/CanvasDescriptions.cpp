// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanvasDescriptions.h"

#include "common/NumberTexts.h"

#include <QStringList>

#include <cmath>

namespace {

// A leg as the pupil measured it: its length, whichever side of the normal it lies on.
QString millimetres(double length)
{
    return MeasuredNumber(std::abs(length)) + QStringLiteral(" мм");
}

QString indexText(double indexN)
{
    return QStringLiteral("n= ") + IndexNumber(indexN);
}

QString intervalText(double value, double delta)
{
    return indexText(value) + QStringLiteral(", Δn= ") + IndexNumber(delta) + QStringLiteral(", от ") +
           IndexNumber(value - delta) + QStringLiteral(" до ") + IndexNumber(value + delta);
}

QString circleText(double radius)
{
    return QStringLiteral("Окружность радиусом ") + MeasuredNumber(radius) +
           QStringLiteral(" мм с центром в точке падения");
}

// Which medium lies above the boundary and which below it.
QString mediaText(GlassSide glass)
{
    return glass == GlassSide::Below ? QStringLiteral("Вверху воздух, внизу стекло.")
                                     : QStringLiteral("Вверху стекло, внизу воздух.");
}

} // namespace

namespace CanvasDescription {

QString HeardIndex(double indexN)
{
    return indexText(indexN);
}

QString Blank()
{
    return QStringLiteral("Чертёж пуст.");
}

QString Axes()
{
    return QStringLiteral("Оси: граница сред и нормаль, деления через 2 мм, числа через 10 мм.");
}

QString Run(const Construction &construction, double indexN, double deltaN, GlassSide glass)
{
    return QStringLiteral("Построение по измерению. ") + mediaText(glass) + QLatin1Char(' ') + Axes() +
           QLatin1Char(' ') + circleText(construction.radius) +
           QStringLiteral("; падающий луч в точку A, верхний катет AE ") + millimetres(construction.upperLeg) +
           QStringLiteral("; преломлённый луч в точку C, нижний катет CD ") + millimetres(construction.lowerLeg) +
           QStringLiteral(". ") + indexText(indexN) + QStringLiteral(", Δn= ") + IndexNumber(deltaN) + QLatin1Char('.');
}

QString Stepwise(double radius, std::optional<double> upperLeg, std::optional<double> lowerLeg,
                 std::optional<double> indexN, GlassSide glass)
{
    QStringList drawn{QStringLiteral("1) ") + circleText(radius)};
    if (upperLeg)
        drawn << QStringLiteral("2) верхний луч и верхний катет ") + millimetres(*upperLeg);
    if (lowerLeg)
        drawn << QStringLiteral("3) нижний луч и нижний катет ") + millimetres(*lowerLeg);
    QString text = QStringLiteral("Построение по шагам. ") + mediaText(glass) + QLatin1Char(' ') + Axes() +
                   QStringLiteral(" Нарисовано шагов: ") + QString::number(drawn.size()) + QStringLiteral(" из 3: ") +
                   drawn.join(QStringLiteral("; ")) + QLatin1Char('.');
    if (indexN)
        text += QLatin1Char(' ') + indexText(*indexN) + QLatin1Char('.');
    return text;
}

QString Chart(std::span<const double> indexN, std::span<const double> deltaN, double meanN, double meanDeltaN,
              const std::optional<SlopeFit> &slope)
{
    if (indexN.empty())
        return QStringLiteral("Сравнение результатов: измерений нет.");
    QStringList sentences{QStringLiteral("Сравнение результатов, измерений: ") + QString::number(indexN.size()) +
                          QLatin1Char('.')};
    for (std::size_t run = 0; run < indexN.size(); ++run) {
        sentences << QStringLiteral("Измерение ") + QString::number(run + 1) + QStringLiteral(": ") +
                         intervalText(indexN[run], deltaN[run]) + QLatin1Char('.');
    }
    sentences << QStringLiteral("Среднее: ") + intervalText(meanN, meanDeltaN) + QLatin1Char('.');
    if (slope) {
        sentences << QStringLiteral("По наклону катетов: n= ") + IndexNumber(slope->indexN) +
                         QStringLiteral(", стандартная ошибка ") + SlopeNumber(slope->standardError) + QLatin1Char('.');
    }
    return sentences.join(QLatin1Char(' '));
}

QString ChartSummary(std::size_t runCount, double meanN)
{
    if (runCount == 0)
        return Chart({}, {}, 0, 0, std::nullopt);
    return QStringLiteral("Сравнение результатов: измерений %1, среднее ").arg(runCount) + indexText(meanN) +
           QLatin1Char('.');
}

} // namespace CanvasDescription
