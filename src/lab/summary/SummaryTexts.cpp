// SPDX-License-Identifier: GPL-3.0-or-later
#include "SummaryTexts.h"

#include "common/NumberTexts.h"

#include "measurement/RunReport.h"

#include <QLocale>
#include <QVariant>

#include <limits>

QString SummaryNumber(double x, int decimals)
{
    return NumberWithPlaces(x, decimals);
}

QString WorksCounted(int count)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("работ");
    if (last == 1)
        return QStringLiteral("работа");
    if (last >= 2 && last <= 4)
        return QStringLiteral("работы");
    return QStringLiteral("работ");
}

QString WorksAfterPo(int count)
{
    return count % 10 == 1 && count % 100 != 11 ? QStringLiteral("работе") : QStringLiteral("работам");
}

QStringList SummaryHeader()
{
    return {QStringLiteral("Ученик"),      QStringLiteral("Класс"), QStringLiteral("Измерений"),
            QStringLiteral("n (среднее)"), QStringLiteral("Δn"),    QStringLiteral("n по наклону"),
            QStringLiteral("Замечание")};
}

QStringList SummaryCells(const SummaryRow &row)
{
    if (!row.counted())
        return {row.fileName, {}, {}, {}, {}, {}, row.refusal};
    const PupilResult &result = row.result;
    QString slope;
    if (result.slopeN) {
        slope = SummaryNumber(*result.slopeN, 2);
        if (result.slopeSpread)
            slope += QStringLiteral(" ± ") + SummaryNumber(*result.slopeSpread, 2);
    }
    QStringList notes;
    if (result.runCount == 1)
        notes << QStringLiteral("одно измерение");
    if (result.runsDisagree)
        notes << QStringLiteral("измерения расходятся");
    if (row.farFromClass)
        notes << QStringLiteral("далеко от класса");
    const QString name = row.work->pupil.name.trimmed();
    return {name.isEmpty() ? row.fileName : name, row.work->pupil.className,       QString::number(result.runCount),
            SummaryNumber(result.meanN, 2),       SummaryNumber(result.deltaN, 2), slope,
            notes.join(QStringLiteral(", "))};
}

QVariant SummarySortKey(const SummaryRow &row, SummaryColumn column)
{
    const QStringList cells = SummaryCells(row);
    const auto text = [&cells, column] { return cells.at(static_cast<int>(column)).toLower(); };
    constexpr double Last = std::numeric_limits<double>::max();
    if (!row.counted()) {
        if (column == SummaryColumn::Pupil || column == SummaryColumn::Class || column == SummaryColumn::Note)
            return QString(QChar(0xffff)) + row.fileName.toLower();
        return Last;
    }
    switch (column) {
    case SummaryColumn::Runs:
        return static_cast<double>(row.result.runCount);
    case SummaryColumn::MeanN:
        return row.result.meanN;
    case SummaryColumn::DeltaN:
        return row.result.deltaN;
    case SummaryColumn::SlopeN:
        return row.result.slopeN.value_or(Last);
    default:
        return text();
    }
}

QString ClassLine(const ClassSummary &summary)
{
    if (!summary.folderRefusal.isEmpty())
        return summary.folderRefusal;
    if (summary.rows.isEmpty())
        return QStringLiteral("В папке нет работ Лучеграна (файлов .luchegran).");
    if (summary.counted == 0)
        return QStringLiteral("Класс: ни одной работы с измерениями.");
    return QStringLiteral("Класс: n = %1 ± %2 по %3 %4")
        .arg(SummaryNumber(summary.classMean, 2), SummaryNumber(summary.classDeviation, 2),
             QString::number(summary.counted), WorksAfterPo(summary.counted));
}

RunReportTable SummaryTable(const ClassSummary &summary, const QList<int> &order)
{
    RunReportTable table;
    table.header = SummaryHeader();
    for (const int i : order)
        table.rows.append(SummaryCells(summary.rows.at(i)));
    return table;
}
