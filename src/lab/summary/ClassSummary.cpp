// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassSummary.h"

#include "measurement/ChartRows.h"
#include "measurement/RunReport.h"
#include "measurement/RunsGraph.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString WorkSuffix = QStringLiteral("*.luchegran");

QString megabytes(qint64 bytes)
{
    return QString::number(std::ceil(static_cast<double>(bytes) / (1024.0 * 1024.0)), 'f', 0);
}

PupilResult resultOfRuns(const RunTable &runs)
{
    PupilResult result;
    result.runCount = runs.RunCount;
    if (runs.RunCount == 0)
        return result;
    double sumOfN = 0;
    for (int i = 1; i <= runs.RunCount; ++i)
        sumOfN += runs.RunN[i];
    result.meanN = MeanOfRuns(sumOfN, runs.RunCount);
    result.deltaN = runs.RunDeltaNCopy[runs.RunCount];
    // n from the slope with its ± as the work's own table and report give them.
    if (const auto slope = ReadSlope(RunsGraphOfRuns(runs))) {
        result.slopeN = slope->indexN;
        result.slopeSpread = slope->plusMinus;
    }
    for (int i = 1; i <= runs.RunCount; ++i) {
        for (int j = i + 1; j <= runs.RunCount; ++j) {
            if (std::abs(runs.RunN[i] - runs.RunN[j]) > runs.RunDeltaN[i] + runs.RunDeltaN[j])
                result.runsDisagree = true;
        }
    }
    return result;
}

// Reads one file as Ctrl+O reads it; a file over the size of any work is not read at all.
SummaryRow rowOfFile(const QString &path)
{
    const QFileInfo info(path);
    SummaryRow row;
    row.fileName = info.fileName();
    row.path = info.absoluteFilePath();
    // The size is looked at first: a file of any size costs no more than that.
    if (info.size() > WorkFileBytesMax) {
        row.refusal = QStringLiteral("Файл %1 МБ, больше 1 МБ: работа Лучеграна такой не бывает, файл не прочитан")
                          .arg(megabytes(info.size()));
        return row;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        row.refusal = QStringLiteral("Файл не открывается: %1").arg(file.errorString());
        return row;
    }
    // One byte past the limit is enough to refuse a file that grew since it was looked at.
    const WorkReading reading = ReadWork(file.read(WorkFileBytesMax + 1));
    if (!reading.work) {
        row.refusal = reading.refusal;
        return row;
    }
    row.work = reading.work;
    row.result = resultOfRuns(ReplayRuns(reading.work->runs));
    if (row.result.runCount == 0)
        row.refusal = QStringLiteral("В работе нет измерений");
    return row;
}

// The class's numbers and the rows' "far from the class" from the rows as they are.
void workOutClass(ClassSummary &summary)
{
    double sum = 0;
    summary.counted = 0;
    for (const SummaryRow &row : summary.rows) {
        if (row.counted()) {
            sum += row.result.meanN;
            ++summary.counted;
        }
    }
    summary.classMean = summary.counted > 0 ? sum / summary.counted : 0;
    double squares = 0;
    for (const SummaryRow &row : summary.rows) {
        if (row.counted())
            squares += std::pow(row.result.meanN - summary.classMean, 2);
    }
    summary.classDeviation = summary.counted > 1 ? std::sqrt(squares / (summary.counted - 1)) : 0;
    for (SummaryRow &row : summary.rows) {
        row.farFromClass =
            row.counted() && summary.counted >= FarFromClassPupilsLeast &&
            std::abs(row.result.meanN - summary.classMean) > FarFromClassDeviations * summary.classDeviation;
    }
}

} // namespace

ClassSummary ReadClassFolder(const QString &folder)
{
    ClassSummary summary;
    summary.folder = folder;
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    if (!info.exists())
        summary.folderRefusal = QStringLiteral("Папки «%1» нет.").arg(shown);
    else if (!info.isDir())
        summary.folderRefusal = QStringLiteral("«%1» — не папка, а файл.").arg(shown);
    else if (!QDir(folder).isReadable())
        summary.folderRefusal = QStringLiteral("Папка «%1» не читается: нет права её читать.").arg(shown);
    if (!summary.folderRefusal.isEmpty())
        return summary;

    // Files only, hidden ones too, and no subfolder however it is named.
    const QDir directory(folder, WorkSuffix, QDir::Name | QDir::IgnoreCase, QDir::Files | QDir::Hidden);
    const QFileInfoList files = directory.entryInfoList();
    for (const QFileInfo &file : files)
        summary.rows.append(rowOfFile(file.absoluteFilePath()));
    workOutClass(summary);
    return summary;
}
