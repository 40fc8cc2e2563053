// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkFile.h"

#include "measurement/ChartRows.h"
#include "measurement/NumberRange.h"
#include "measurement/Refraction.h"
#include "measurement/RunErrors.h"
#include "measurement/RunReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <utility>

namespace {

const QString Format = QStringLiteral("luchegran-work");

// Reads the parts of a work; the first thing that is wrong is kept as the refusal, and what follows reads
// as empty.
class WorkReader {
public:
    QString refusal;

    void refuse(const QString &why)
    {
        if (refusal.isEmpty())
            refusal = why;
    }

    QString text(const QJsonObject &object, const QString &key, const QString &what)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return {};
        if (!value.isString())
            refuse(QStringLiteral("%1 записано не текстом").arg(what));
        return value.toString();
    }

    QJsonObject object(const QJsonObject &object, const QString &key, const QString &what)
    {
        const QJsonValue value = object.value(key);
        if (!value.isUndefined() && !value.isNull() && !value.isObject())
            refuse(QStringLiteral("%1 записаны не так, как их пишет Лучегран").arg(what));
        return value.toObject();
    }

    double number(const QJsonObject &run, const QString &key, const QString &what, int number)
    {
        const QJsonValue value = run.value(key);
        if (value.isUndefined() || value.isNull())
            refuse(QStringLiteral("Измерение %1: нет значения «%2»").arg(number).arg(what));
        else if (!value.isDouble())
            refuse(QStringLiteral("Измерение %1: «%2» записан не числом").arg(number).arg(what));
        return value.toDouble();
    }

    // The format and its version: a newer one is refused, whatever else the file holds.
    void header(const QJsonObject &top)
    {
        if (top.value(QStringLiteral("format")).toString() != Format) {
            refuse(QStringLiteral("Это не работа Лучеграна"));
            return;
        }
        const QJsonValue value = top.value(QStringLiteral("version"));
        const double version = value.toDouble(0);
        if (!value.isDouble() || version < 1 || version != std::floor(version))
            refuse(QStringLiteral("У работы нет понятного номера версии формата"));
        else if (version > WorkFormatVersion)
            refuse(QStringLiteral("Работа записана более новой версией Лучеграна (формат %1), а эта читает формат "
                                  "%2 и более ранние; откройте её в новой версии программы")
                       .arg(version)
                       .arg(WorkFormatVersion));
    }

    QList<WorkRun> runs(const QJsonObject &top)
    {
        const QJsonValue value = top.value(QStringLiteral("runs"));
        if (!value.isUndefined() && !value.isArray()) {
            refuse(QStringLiteral("Измерения записаны не списком"));
            return {};
        }
        const QJsonArray array = value.toArray();
        if (array.size() > RunTable::Rows) {
            refuse(QStringLiteral("В работе %1 измерений, а их бывает не больше шести").arg(array.size()));
            return {};
        }
        QList<WorkRun> runs;
        for (int i = 1; i <= array.size() && refusal.isEmpty(); ++i) {
            if (!array.at(i - 1).isObject()) {
                refuse(QStringLiteral("Измерение %1 записано не так, как его пишет Лучегран").arg(i));
                break;
            }
            const QJsonObject run = array.at(i - 1).toObject();
            const WorkRun measured{number(run, QStringLiteral("radius"), QStringLiteral("радиус"), i),
                                   number(run, QStringLiteral("upperLeg"), QStringLiteral("верхний катет"), i),
                                   number(run, QStringLiteral("lowerLeg"), QStringLiteral("нижний катет"), i)};
            if (!refusal.isEmpty())
                break;
            const auto started = StartRunOf(measured, i);
            if (const auto *why = std::get_if<QString>(&started))
                refuse(*why);
            runs.append(measured);
        }
        return runs;
    }
};

QJsonObject runObject(const WorkRun &run, const RunReportRow *computed)
{
    QJsonObject object{{QStringLiteral("radius"), run.radius},
                       {QStringLiteral("upperLeg"), run.upperLeg},
                       {QStringLiteral("lowerLeg"), run.lowerLeg}};
    // For other programs only; reading the work works them out again.
    if (computed != nullptr) {
        object.insert(QStringLiteral("n"), computed->indexN);
        object.insert(QStringLiteral("deltaN"), computed->deltaN);
        object.insert(QStringLiteral("relativeError"), computed->relativeError);
        object.insert(QStringLiteral("incidenceDegrees"), computed->incidenceDegrees);
        object.insert(QStringLiteral("refractionDegrees"), computed->refractionDegrees);
    }
    return object;
}

} // namespace

std::variant<StartedRun, QString> StartRunOf(const WorkRun &measured, int number)
{
    const auto refused = [number](const QString &why) {
        return QStringLiteral("Измерение %1: %2").arg(QString::number(number), why);
    };
    if (measured.radius == 0 || measured.upperLeg == 0 || measured.lowerLeg == 0)
        return refused(QStringLiteral("радиус или катет равен нулю"));
    const double lowerLeg = LowerLegOppositeTo(measured.upperLeg, measured.lowerLeg);
    if (!(std::abs(lowerLeg) < measured.radius) || !(std::abs(measured.upperLeg) < measured.radius))
        return refused(QStringLiteral("катет не меньше радиуса"));
    const auto lowerPointY = LowerPointYFor(measured.radius, lowerLeg);
    const auto upperPointY = UpperPointYFor(measured.radius, measured.upperLeg);
    const auto indexN = IndexFromLegs(measured.upperLeg, lowerLeg);
    const auto errors =
        indexN ? ErrorsOfRun(LegErrorMm, LegErrorMm, measured.upperLeg, lowerLeg, *indexN) : std::nullopt;
    if (!lowerPointY || !upperPointY || !errors || !FitsCanvas(measured.radius) ||
        !ChartRowFits(*indexN, errors->absolute))
        return refused(QStringLiteral("числа не умещаются на чертёж"));
    return StartedRun{{*indexN, measured.radius, measured.upperLeg, lowerLeg}, *upperPointY, *lowerPointY};
}

WorkReading ReadWork(const QByteArray &bytes)
{
    if (bytes.size() > WorkFileBytesMax)
        return {std::nullopt, QStringLiteral("Файл больше 1 МБ, работа Лучеграна такой не бывает")};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("Файл не в формате JSON")};
    const QJsonObject top = document.object();
    WorkReader reader;
    reader.header(top);
    if (!reader.refusal.isEmpty())
        return {std::nullopt, reader.refusal};

    Work work;
    const QString saved = reader.text(top, QStringLiteral("saved"), QStringLiteral("Время сохранения"));
    if (!saved.isEmpty()) {
        work.saved = QDateTime::fromString(saved, Qt::ISODate);
        if (!work.saved.isValid())
            reader.refuse(QStringLiteral("Время сохранения «%1» не читается").arg(saved));
    }
    const QJsonObject pupil = reader.object(top, QStringLiteral("pupil"), QStringLiteral("Фамилия, имя и класс"));
    work.pupil.name = reader.text(pupil, QStringLiteral("name"), QStringLiteral("Фамилия и имя"));
    work.pupil.className = reader.text(pupil, QStringLiteral("class"), QStringLiteral("Класс"));
    const QJsonObject fields = reader.object(top, QStringLiteral("fields"), QStringLiteral("Поля ввода"));
    work.fields.radius = reader.text(fields, QStringLiteral("radius"), QStringLiteral("Поле радиуса"));
    work.fields.upperLeg = reader.text(fields, QStringLiteral("upperLeg"), QStringLiteral("Поле верхнего катета"));
    work.fields.lowerLeg = reader.text(fields, QStringLiteral("lowerLeg"), QStringLiteral("Поле нижнего катета"));
    work.runs = reader.runs(top);
    if (!reader.refusal.isEmpty())
        return {std::nullopt, reader.refusal};
    return {work, {}};
}

QByteArray WriteWork(const Work &work)
{
    const std::vector<RunReportRow> computed = RunReportRows(ReplayRuns(work.runs));
    QJsonArray runs;
    for (qsizetype i = 0; i < work.runs.size(); ++i)
        runs.append(runObject(work.runs.at(i), std::cmp_less(i, computed.size()) ? &computed.at(i) : nullptr));
    QJsonObject top{{QStringLiteral("format"), Format},
                    {QStringLiteral("version"), WorkFormatVersion},
                    {QStringLiteral("pupil"), QJsonObject{{QStringLiteral("name"), work.pupil.name},
                                                          {QStringLiteral("class"), work.pupil.className}}},
                    {QStringLiteral("fields"), QJsonObject{{QStringLiteral("radius"), work.fields.radius},
                                                           {QStringLiteral("upperLeg"), work.fields.upperLeg},
                                                           {QStringLiteral("lowerLeg"), work.fields.lowerLeg}}},
                    {QStringLiteral("runs"), runs}};
    if (work.saved.isValid())
        top.insert(QStringLiteral("saved"),
                   work.saved.toString(work.saved.time().msec() == 0 ? Qt::ISODate : Qt::ISODateWithMs));
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

QList<WorkRun> RunsOfTable(const RunTable &table)
{
    QList<WorkRun> runs;
    for (int i = 1; i <= table.RunCount; ++i)
        runs.append({table.RunRadius[i], table.RunUpperLeg[i], table.RunLowerLeg[i]});
    return runs;
}

RunTable ReplayRuns(const QList<WorkRun> &runs)
{
    RunTable table;
    int number = 0;
    for (const WorkRun &run : runs) {
        const auto started = StartRunOf(run, ++number);
        if (const auto *taken = std::get_if<StartedRun>(&started))
            RecordRun(table, taken->run);
    }
    return table;
}
