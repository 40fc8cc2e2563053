// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of the class's works opened in the summary window: 40 works and 1,000, six runs each. For each
// folder it prints the median time of opening (reading every file, working out every pupil, filling the
// table and drawing the chart) per file beside the median time of only reading the files' bytes, and the
// whole opening as a ratio to its target: half a second for 40 works, 5 s for 1,000.
#include "Median.h"
#include "ShownWindow.h"
#include "summary/SummaryWindow.h"
#include "work/WorkFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Repeats = 5;

double secondsOf(const auto &step)
{
    const auto started = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Works of six runs each, legs varying from pupil to pupil as a class's do.
void writeWorks(const QString &folder, int count)
{
    for (int i = 0; i < count; ++i) {
        Work work;
        work.pupil = {QStringLiteral("Ученик %1").arg(i + 1), QStringLiteral("8 Б")};
        work.fields = {QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34")};
        for (int run = 0; run < 6; ++run)
            work.runs.append({60, 40.0 + (i + run) % 15, 27.0 + (i * 7 + run) % 10});
        QFile file(QDir(folder).filePath(QStringLiteral("work-%1.luchegran").arg(i, 4, 10, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly))
            file.write(WriteWork(work));
    }
}

double readingOnly(const QString &folder)
{
    qsizetype bytes = 0;
    const QDir directory(folder, QStringLiteral("*.luchegran"), QDir::Name, QDir::Files);
    for (const QFileInfo &info : directory.entryInfoList()) {
        QFile file(info.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size();
    }
    return static_cast<double>(bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const std::unique_ptr<Form10> shown = shownMainWindow();
    if (!shown)
        return 1;
    SummaryWindow window(shown.get());
    window.show();
    for (const auto &[count, targetSeconds] : {std::pair{40, 0.5}, std::pair{1000, 5.0}}) {
        QTemporaryDir folder;
        writeWorks(folder.path(), count);
        std::vector<double> opening;
        std::vector<double> reading;
        for (int repeat = 0; repeat < Repeats; ++repeat) {
            reading.push_back(secondsOf([&] { (void)readingOnly(folder.path()); }));
            opening.push_back(secondsOf([&] {
                window.ShowFolder(folder.path());
                QCoreApplication::processEvents();
            }));
        }
        const double open = median(opening);
        const double read = median(reading);
        std::printf("%4d works: opening %.3f ms a file, reading only %.3f ms a file (%.1f×); whole opening %.3f s, "
                    "ratio to %.1f s %.3f (target ≤ 1)\n",
                    count, open / count * 1000, read / count * 1000, open / read, open, targetSeconds,
                    open / targetSeconds);
        std::fflush(stdout);
    }
    return 0;
}
