// SPDX-License-Identifier: GPL-3.0-or-later
// The class's summary: a folder of work files read together, each pupil's n from the legs, the class's n
// over the pupils, the notes, the chart, and the table sorted, copied, printed and opened into the main window.
#include "PrintedText.h"
#include "TestSupport.h"
#include "canvas/Canvas.h"
#include "common/Colours.h"
#include "summary/ClassChart.h"
#include "summary/ClassSummary.h"
#include "summary/SummaryTexts.h"
#include "work/WorkFile.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Colour;

class ClassSummaryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pupilsFromTheirLegs_data();
    void pupilsFromTheirLegs();
    void classOverThePupils();
    void refusedFilesCountNowhere_data();
    void refusedFilesCountNowhere();
    void folderThatCannotBeRead_data();
    void folderThatCannotBeRead();
    void worksCountedInRussian_data();
    void worksCountedInRussian();
    void tableCellsAndOrder();
    void sortedByNByHeaderAndByKeyboard();
    void chartPointsAtTheirN();
    void copiedTableReadsBack();
    void printReadsBack();
    void printOfAWholeYearBreaksBetweenRows();
    void rowOpensInTheMainWindow();
    void badRowOpensNothing();
    void commandAndSecondWindow();
    void accessibleTableAndChart();

private:
    QTemporaryDir folder_;
};

namespace {

struct Pupil8 {
    const char *file;
    const char *name;
    QList<WorkRun> runs;
};

// Eight pupils, R = 60 mm and legs whose n, Δn and means are worked out beside them. The lower leg stands
// opposite the upper, so n is u / −l rounded down and taken whole: 50 / 34 = 1,4706 gives 1,48. Δn is
// (2/u + 2/l) rounded down to hundredths, times n, rounded down again; the mean is rounded down too.
const QList<Pupil8> &pupils()
{
    static const QList<Pupil8> list{
        // 1,48 ± 0,13 and 1,50 ± 0,16: mean 1,49, Δn 0,16.
        {"alekseeva.luchegran", "Алексеева Анна", {{60, 50, 34}, {60, 45, 30}}},
        // 1,50 ± 0,15 and 1,50 ± 0,13: 1,50 ± 0,13.
        {"borisov.luchegran", "Борисов Борис", {{60, 48, 32}, {60, 51, 34}}},
        // One run: 40 / 27 = 1,4815 gives 1,49 ± 0,17.
        {"vasilieva.luchegran", "Васильева Вера", {{60, 40, 27}}},
        // 1,49 ± 0,13 and 1,49 ± 0,14: 1,49 ± 0,14.
        {"grigoriev.luchegran", "Григорьев Глеб", {{60, 52, 35}, {60, 49, 33}}},
        // 1,50 ± 0,13 and 1,50 ± 0,16: 1,50 ± 0,16.
        {"dmitrieva.luchegran", "Дмитриева Дарья", {{60, 54, 36}, {60, 42, 28}}},
        // Far from the class: 2,00 ± 0,24 twice. No name: the file's own, of any characters, stands for it.
        {"Егоров «№6» & <b> 'x' ☺.luchegran", "", {{60, 50, 25}, {60, 50, 25}}},
        // 1,48 ± 0,13 [1,35; 1,61] and 1,12 ± 0,11 [1,01; 1,23] do not overlap: 2,60 / 2 = 1,30, Δn 0,11.
        {"zhukova.luchegran", "Жукова Жанна", {{60, 50, 34}, {60, 40, 36}}},
        // 1,52 ± 0,15 and 1,49 ± 0,14: 1,505 → 1,50, Δn 0,14.
        {"zaitsev.luchegran", "Зайцев Захар", {{60, 50, 33}, {60, 49, 33}}},
    };
    return list;
}

// The pupils' means 1,49 1,50 1,49 1,49 1,50 2,00 1,30 1,50: their sum 12,27 over 8 is 1,53375; the
// squares of the deviations sum to 0,2811875, over 7 is 0,0401696, whose root is 0,200424. 2,00 lies 0,46625
// from the mean, more than twice 0,2004; 1,30 lies 0,23375 from it, less.
constexpr double ClassMean = 1.53375;
constexpr double ClassDeviation = 0.200424;

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray workOf(const Pupil8 &pupil)
{
    Work work;
    work.pupil = {QString::fromUtf8(pupil.name), QStringLiteral("8 А")};
    work.fields = {QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34")};
    work.runs = pupil.runs;
    QByteArray bytes = WriteWork(work);
    // Whatever n a file carries, the reader works it out again from the legs.
    return bytes.replace("\"n\": ", "\"n\": 9");
}

const QByteArray Work1 = R"({"format": "luchegran-work", "version": 1, "runs": [)";

struct BadFile {
    const char *file;
    QByteArray bytes;
    const char *reason;
};

const QList<BadFile> &badFiles()
{
    static const QList<BadFile> list{
        {"длинный катет.luchegran", Work1 + R"({"radius": 60, "upperLeg": 60, "lowerLeg": 30}]})",
         "Измерение 1: катет не меньше радиуса"},
        {"не-json.luchegran", "это не JSON", "Файл не в формате JSON"},
        {"новее.luchegran", R"({"format": "luchegran-work", "version": 2})",
         "Работа записана более новой версией Лучеграна (формат 2), а эта читает формат 1 и более ранние; откройте "
         "её в новой версии программы"},
        {"пустая.luchegran", Work1 + "]}", "В работе нет измерений"},
        {"чужой.luchegran", R"({"format": "other"})", "Это не работа Лучеграна"},
    };
    return list;
}

const QString HugeFile = QStringLiteral("огромный.luchegran");
const QString HugeReason =
    QStringLiteral("Файл 100 МБ, больше 1 МБ: работа Лучеграна такой не бывает, файл не прочитан");

// The row of a file, or an empty one with no name.
SummaryRow rowNamed(const ClassSummary &summary, const QString &file)
{
    for (const SummaryRow &row : summary.rows) {
        if (row.fileName == file)
            return row;
    }
    return {};
}

QStringList columnOf(const QTableView *table, int column)
{
    QStringList cells;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        cells << table->model()->index(row, column).data().toString();
    return cells;
}

// The table's rows as the window opens them, by "Ученик": the pupils, then the files that count nowhere.
const QStringList NameOrder{QStringLiteral("Алексеева Анна"),
                            QStringLiteral("Борисов Борис"),
                            QStringLiteral("Васильева Вера"),
                            QStringLiteral("Григорьев Глеб"),
                            QStringLiteral("Дмитриева Дарья"),
                            QStringLiteral("Егоров «№6» & <b> 'x' ☺.luchegran"),
                            QStringLiteral("Жукова Жанна"),
                            QStringLiteral("Зайцев Захар"),
                            QStringLiteral("длинный катет.luchegran"),
                            QStringLiteral("не-json.luchegran"),
                            QStringLiteral("новее.luchegran"),
                            QStringLiteral("огромный.luchegran"),
                            QStringLiteral("пустая.luchegran"),
                            QStringLiteral("чужой.luchegran")};

// A shown main window with the summary of the test's folder beside it.
struct ShownSummary {
    explicit ShownSummary(const QString &folder)
    {
        inside(shown.form).OpenClassFolder(folder);
        window = inside(shown.form).classSummary;
        if (window != nullptr)
            (void)QTest::qWaitForWindowExposed(window);
    }
    ShownForm shown;
    SummaryWindow *window = nullptr;
};

} // namespace

void ClassSummaryTest::initTestCase()
{
    QVERIFY(folder_.isValid());
    const QDir folder(folder_.path());
    for (const Pupil8 &pupil : pupils())
        write(folder.filePath(QString::fromUtf8(pupil.file)), workOf(pupil));
    for (const BadFile &bad : badFiles())
        write(folder.filePath(QString::fromUtf8(bad.file)), bad.bytes);
    // 100 MB, of which nothing is read.
    QFile huge(folder.filePath(HugeFile));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(qint64{100} * 1024 * 1024));
    huge.close();
    // Neither a subfolder, whatever its name, nor a file of another kind is a work.
    QVERIFY(folder.mkpath(QStringLiteral("папка.luchegran")));
    write(folder.filePath(QStringLiteral("папка.luchegran/alekseeva.luchegran")), workOf(pupils().first()));
    write(folder.filePath(QStringLiteral("заметки.txt")), "8 А");
}

void ClassSummaryTest::pupilsFromTheirLegs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("runs");
    QTest::addColumn<double>("meanN");
    QTest::addColumn<double>("deltaN");
    QTest::addColumn<QString>("slope");
    QTest::addColumn<QString>("note");
    // Σul = 1700 + 1350, Σl² = 1156 + 900: 3050 / 2056 = 1,483; the boxes' lower slopes 48/36 and 43/32, the
    // upper 52/32 and 47/28: (1,625 − 1,34375) / 2 = 0,141.
    QTest::newRow("two runs that agree") << "alekseeva.luchegran" << 2 << 1.49 << 0.16 << "1,48 ± 0,14"
                                         << "";
    QTest::newRow("one run") << "vasilieva.luchegran" << 1 << 1.49 << 0.17 << ""
                             << "одно измерение";
    // Σul = 1700 + 1440, Σl² = 1156 + 1296: 3140 / 2452 = 1,281; no line through the origin crosses both
    // boxes (48/36 = 1,33 above 42/34 = 1,24), so no ±. Two 50 / 25: 2,000, the boxes' slopes 48/27 and 52/23,
    // (2,2609 − 1,7778) / 2 = 0,242.
    QTest::newRow("runs that disagree") << "zhukova.luchegran" << 2 << 1.30 << 0.11 << "1,28"
                                        << "измерения расходятся";
    QTest::newRow("far from the class") << "Егоров «№6» & <b> 'x' ☺.luchegran" << 2 << 2.0 << 0.24 << "2,00 ± 0,24"
                                        << "далеко от класса";
}

// Every n is worked out from the legs, whatever n the file carries (each of its runs says 9…).
void ClassSummaryTest::pupilsFromTheirLegs()
{
    QFETCH(QString, file);
    QFETCH(int, runs);
    QFETCH(double, meanN);
    QFETCH(double, deltaN);
    QFETCH(QString, slope);
    QFETCH(QString, note);
    const ClassSummary summary = ReadClassFolder(folder_.path());
    const SummaryRow row = rowNamed(summary, file);
    QCOMPARE(row.fileName, file);
    QVERIFY(row.counted());
    QCOMPARE(row.result.runCount, runs);
    QVERIFY2(fuzzyEqual(row.result.meanN, meanN), qPrintable(QString::number(row.result.meanN)));
    QVERIFY2(fuzzyEqual(row.result.deltaN, deltaN), qPrintable(QString::number(row.result.deltaN)));
    const QStringList cells = SummaryCells(row);
    QCOMPARE(cells.at(static_cast<int>(SummaryColumn::SlopeN)), slope);
    QCOMPARE(cells.at(static_cast<int>(SummaryColumn::Note)), note);
}

void ClassSummaryTest::classOverThePupils()
{
    const ClassSummary summary = ReadClassFolder(folder_.path());
    QCOMPARE(summary.rows.size(), pupils().size() + badFiles().size() + 1);
    QCOMPARE(summary.counted, 8);
    QVERIFY2(fuzzyEqual(summary.classMean, ClassMean, 1e-9), qPrintable(QString::number(summary.classMean, 'g', 10)));
    QVERIFY2(fuzzyEqual(summary.classDeviation, ClassDeviation, 1e-6),
             qPrintable(QString::number(summary.classDeviation, 'g', 10)));
    QCOMPARE(ClassLine(summary), QStringLiteral("Класс: n = 1,53 ± 0,20 по 8 работам"));
    int far = 0;
    for (const SummaryRow &row : summary.rows)
        far += row.farFromClass ? 1 : 0;
    QCOMPARE(far, 1);
}

void ClassSummaryTest::refusedFilesCountNowhere_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    for (const BadFile &bad : badFiles())
        QTest::newRow(bad.file) << QString::fromUtf8(bad.file) << QString::fromUtf8(bad.reason);
    QTest::newRow("100 MB") << HugeFile << HugeReason;
}

void ClassSummaryTest::refusedFilesCountNowhere()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const ClassSummary summary = ReadClassFolder(folder_.path());
    const SummaryRow row = rowNamed(summary, file);
    QCOMPARE(row.fileName, file);
    QVERIFY(!row.counted());
    QVERIFY(!row.farFromClass);
    const QStringList cells = SummaryCells(row);
    QCOMPARE(cells, QStringList({file, {}, {}, {}, {}, {}, reason}));
}

void ClassSummaryTest::folderThatCannotBeRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("sentence");
    const QString missing = QDir(folder_.path()).filePath(QStringLiteral("нет такой"));
    QTest::newRow("no such folder") << missing
                                    << QStringLiteral("Папки «%1» нет.").arg(QDir::toNativeSeparators(missing));
    const QString file = QDir(folder_.path()).filePath(QStringLiteral("заметки.txt"));
    QTest::newRow("a file") << file << QStringLiteral("«%1» — не папка, а файл.").arg(QDir::toNativeSeparators(file));
    QTest::newRow("a folder of one work")
        << QDir(folder_.path()).filePath(QStringLiteral("папка.luchegran/..")) + QStringLiteral("/папка.luchegran")
        << QStringLiteral("Класс: n = 1,49 ± 0,00 по 1 работе");
}

void ClassSummaryTest::folderThatCannotBeRead()
{
    QFETCH(QString, path);
    QFETCH(QString, sentence);
    ShownSummary shown(path);
    QVERIFY(shown.window != nullptr);
    QCOMPARE(shown.window->ClassLineLabel()->text(), sentence);
}

void ClassSummaryTest::worksCountedInRussian_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QString>("afterPo");
    struct Count {
        int count;
        const char *counted;
        const char *afterPo;
    };
    for (const auto &[count, counted, afterPo] : std::initializer_list<Count>{{1, "работа", "работе"},
                                                                              {2, "работы", "работам"},
                                                                              {4, "работы", "работам"},
                                                                              {5, "работ", "работам"},
                                                                              {11, "работ", "работам"},
                                                                              {12, "работ", "работам"},
                                                                              {21, "работа", "работе"},
                                                                              {24, "работы", "работам"},
                                                                              {111, "работ", "работам"}})
        QTest::newRow(QByteArray::number(count).constData())
            << count << QString::fromUtf8(counted) << QString::fromUtf8(afterPo);
}

void ClassSummaryTest::worksCountedInRussian()
{
    QFETCH(int, count);
    QFETCH(QString, counted);
    QFETCH(QString, afterPo);
    QCOMPARE(WorksCounted(count), counted);
    QCOMPARE(WorksAfterPo(count), afterPo);
}

void ClassSummaryTest::tableCellsAndOrder()
{
    ShownSummary shown(folder_.path());
    QTableView *table = shown.window->Table();
    QCOMPARE(columnOf(table, 0), NameOrder);
    const auto *model = table->model();
    QStringList header;
    for (int column = 0; column < model->columnCount(); ++column)
        header << model->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(header, QStringList({"Ученик", "Класс", "Измерений", "n (среднее)", "Δn", "n по наклону", "Замечание"}));
    QStringList first;
    for (int column = 0; column < model->columnCount(); ++column)
        first << model->index(0, column).data().toString();
    QCOMPARE(first, QStringList({"Алексеева Анна", "8 А", "2", "1,49", "0,16", "1,48 ± 0,14", ""}));
    // A file that counts nowhere is grey; a pupil's row keeps the view's own colour.
    const QColor grey = model->index(9, 6).data(Qt::ForegroundRole).value<QBrush>().color();
    QVERIFY(qGray(grey.rgb()) > 60 && qGray(grey.rgb()) < 200);
    QVERIFY(!model->index(0, 6).data(Qt::ForegroundRole).isValid());
    QCOMPARE(shown.window->ClassLineLabel()->text(), QStringLiteral("Класс: n = 1,53 ± 0,20 по 8 работам"));
}

// Ascending in n; pupils of one n keep the order they had, the files that count nowhere come last.
void ClassSummaryTest::sortedByNByHeaderAndByKeyboard()
{
    const QStringList byN{QStringLiteral("Жукова Жанна"),   QStringLiteral("Алексеева Анна"),
                          QStringLiteral("Васильева Вера"), QStringLiteral("Григорьев Глеб"),
                          QStringLiteral("Борисов Борис"),  QStringLiteral("Дмитриева Дарья"),
                          QStringLiteral("Зайцев Захар"),   QStringLiteral("Егоров «№6» & <b> 'x' ☺.luchegran")};
    const int nColumn = static_cast<int>(SummaryColumn::MeanN);
    {
        ShownSummary shown(folder_.path());
        QHeaderView *header = shown.window->Table()->horizontalHeader();
        const QPoint onN(header->sectionViewportPosition(nColumn) + header->sectionSize(nColumn) / 2,
                         header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onN);
        QCOMPARE(columnOf(shown.window->Table(), 0).mid(0, 8), byN);
        QCOMPARE(columnOf(shown.window->Table(), 0).mid(8), NameOrder.mid(8));
    }
    ShownSummary shown(folder_.path());
    QTableView *table = shown.window->Table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(columnOf(table, 0).mid(0, 8), byN);
    // Again: the other way round, the files that count nowhere first.
    QTest::keyClick(table, Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(columnOf(table, 3).mid(6), QStringList({"2,00", "1,50", "1,50", "1,50", "1,49", "1,49", "1,49", "1,30"}));
}

// The pupil k-th in n stands at x = k, its n at y = n; the class's mean line at 1,53375 and its band from
// 1,53375 − 0,2004 to 1,53375 + 0,2004.
void ClassSummaryTest::chartPointsAtTheirN()
{
    ShownSummary shown(folder_.path());
    const PictureBox &chart = *shown.window->Chart();
    const QList<double> byN{1.30, 1.49, 1.49, 1.49, 1.50, 1.50, 1.50, 2.00};
    for (int k = 1; k <= byN.size(); ++k)
        QVERIFY2(chart.PixelColorAt(k, byN.at(k - 1)) == Black, qPrintable(QStringLiteral("pupil %1").arg(k)));
    // The lowest pupil's bar reaches from 1,19 to 1,41; between the points nothing black.
    QCOMPARE(chart.PixelColorAt(1, 1.30 + 0.1), Black);
    QCOMPARE(chart.PixelColorAt(1, 1.30 - 0.1), Black);
    QCOMPARE(chart.PixelColorAt(7.5, 1.90), White);
    QCOMPARE(chart.PixelColorAt(0.5, ClassMean), Red);
    QCOMPARE(chart.PixelColorAt(0.5, ClassMean + ClassDeviation / 2), LightGrey);
    QCOMPARE(chart.PixelColorAt(0.5, ClassMean - ClassDeviation * 0.9), LightGrey);
    QCOMPARE(chart.PixelColorAt(0.5, ClassMean + ClassDeviation * 1.2), White);
    QCOMPARE(chart.DevicePixelRatio(), shown.window->devicePixelRatioF());
}

void ClassSummaryTest::copiedTableReadsBack()
{
    ShownSummary shown(folder_.path());
    QTableView *table = shown.window->Table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_4, Qt::ControlModifier);
    QApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    const QStringList lines = data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines.at(0), QStringLiteral("Ученик\tКласс\tИзмерений\tn (среднее)\tΔn\tn по наклону\tЗамечание"));
    QCOMPARE(lines.at(1), QStringLiteral("Жукова Жанна\t8 А\t2\t1,30\t0,11\t1,28\tизмерения расходятся"));
    QCOMPARE(lines.at(8),
             QStringLiteral("Егоров «№6» & <b> 'x' ☺.luchegran\t8 А\t2\t2,00\t0,24\t2,00 ± 0,24\tдалеко от класса"));
    QCOMPARE(lines.at(12), QStringLiteral("огромный.luchegran\t\t\t\t\t\t") + HugeReason);
    const QString html = data->html();
    QVERIFY(html.contains(QStringLiteral("<td>Егоров «№6» &amp; &lt;b&gt; &#39;x&#39; ☺.luchegran</td>")) ||
            html.contains(QStringLiteral("<td>Егоров «№6» &amp; &lt;b&gt; 'x' ☺.luchegran</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>1,30</td><td>0,11</td>")));
    QVERIFY(html.contains(QStringLiteral("<th>n по наклону</th>")));
}

void ClassSummaryTest::printReadsBack()
{
    ShownSummary shown(folder_.path());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("summary.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        shown.window->PrintTo(printer);
    }
    QSizeF page;
    const QList<PrintedWord> words = printedWords(pdf, &page);
    // A4 upright: fourteen rows fit one page either way.
    QVERIFY2(std::abs(page.width() - 210) < 1 && std::abs(page.height() - 297) < 1,
             qPrintable(QStringLiteral("%1 × %2 mm").arg(page.width()).arg(page.height())));
    QStringList texts;
    for (const PrintedWord &word : words) {
        texts << word.text;
        QVERIFY2(QRectF(QPointF(0, 0), page).contains(word.box), qPrintable(word.text));
    }
    const QString all = texts.join(QLatin1Char(' '));
    QVERIFY2(all.startsWith(QStringLiteral("Сводка класса · папка ")), qPrintable(all.left(80)));
    QVERIFY(all.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    // Every number whole, as one word.
    for (const QString &number :
         {QStringLiteral("1,48"), QStringLiteral("0,14"), QStringLiteral("1,30"), QStringLiteral("2,00"),
          QStringLiteral("0,24"), QStringLiteral("1,53"), QStringLiteral("0,20")})
        QVERIFY2(texts.contains(number), qPrintable(number));
    QVERIFY(all.contains(QStringLiteral("Класс: n = 1,53 ± 0,20 по 8 работам")));
    QVERIFY(all.contains(QStringLiteral("Алексеева Анна 8 А 2 1,49 0,16 1,48 ± 0,14")));
    // A word is never broken, in a name either.
    QVERIFY(texts.contains(QStringLiteral("огромный.luchegran")));
    QVERIFY(all.contains(QStringLiteral("Файл 100 МБ, больше 1 МБ")));
    // The rows stand in the table's order, one under the other.
    double alekseeva = -1;
    double zaitsev = -1;
    for (const PrintedWord &word : words) {
        if (word.text == QStringLiteral("Алексеева"))
            alekseeva = word.box.top();
        if (word.text == QStringLiteral("Зайцев"))
            zaitsev = word.box.top();
    }
    QVERIFY(alekseeva > 0 && zaitsev > alekseeva);
}

// Ninety pupils take more than one page: each page has the heading, each pupil's row stands whole on one of
// them, and the chart follows the class's line.
void ClassSummaryTest::printOfAWholeYearBreaksBetweenRows()
{
    QTemporaryDir year;
    constexpr int Pupils = 90;
    for (int i = 1; i <= Pupils; ++i) {
        Work work;
        work.pupil = {QStringLiteral("Ученик%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("8 Б")};
        work.runs = {{60, 50, 34}, {60, 45, 30}};
        write(QDir(year.path()).filePath(QStringLiteral("%1.luchegran").arg(i)), WriteWork(work));
    }
    ShownSummary shown(year.path());
    const QString pdf = year.filePath(QStringLiteral("year.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        shown.window->PrintTo(printer);
    }
    QSizeF page;
    const QList<PrintedWord> words = printedWords(pdf, &page);
    int headings = 0;
    QStringList names;
    for (const PrintedWord &word : words) {
        headings += word.text == QStringLiteral("Сводка") ? 1 : 0;
        if (word.text.startsWith(QStringLiteral("Ученик0")))
            names << word.text;
        QVERIFY2(QRectF(QPointF(0, 0), page).contains(word.box), qPrintable(word.text));
    }
    static const QRegularExpression pagesLine(QStringLiteral(R"(Pages:\s+(\d+))"));
    const int pages = pagesLine.match(QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}))).captured(1).toInt();
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    QCOMPARE(headings, pages);
    QCOMPARE(names.size(), Pupils);
    QCOMPARE(names.first(), QStringLiteral("Ученик001"));
    QCOMPARE(names.last(), QStringLiteral("Ученик090"));
    const QString all = [&words] {
        QStringList texts;
        for (const PrintedWord &word : words)
            texts << word.text;
        return texts.join(QLatin1Char(' '));
    }();
    QVERIFY(all.contains(QStringLiteral("Класс: n = 1,49 ± 0,00 по 90 работам")));
}

void ClassSummaryTest::rowOpensInTheMainWindow()
{
    // What Start shows for the same two runs typed in.
    ShownForm typed;
    for (const WorkRun &run : pupils().first().runs) {
        retype(inside(typed.form).Text1, QString::number(run.radius));
        retype(inside(typed.form).Text2, QString::number(run.upperLeg));
        retype(inside(typed.form).Text3, QString::number(run.lowerLeg));
        QTest::mouseClick(inside(typed.form).Command1, Qt::LeftButton);
    }

    ShownSummary shown(folder_.path());
    Form10 &form = shown.shown.form;
    QTableView *table = shown.window->Table();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 2));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(inside(form).lab.RunCount, 2);
    QCOMPARE(inside(form).lab.RunN[1], 1.48);
    QCOMPARE(inside(form).lab.RunN[2], 1.5);
    QCOMPARE(inside(form).lab.RunDeltaN[2], 0.16);
    QCOMPARE(textOf(inside(form).Text1), QStringLiteral("60"));
    QCOMPARE(textOf(inside(form).Text2), QStringLiteral("50"));
    QCOMPARE(textOf(inside(form).Text4), textOf(inside(typed.form).Text4));
    QVERIFY(inside(form).Picture1->image() == inside(typed.form).Picture1->image());
    QVERIFY(inside(form).lab.CompareReady);

    // A double click on another pupil's row takes that work instead.
    const QRect cell = table->visualRect(table->model()->index(2, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(inside(form).lab.RunCount, 1);
    QCOMPARE(inside(form).lab.RunN[1], 1.49);
    QCOMPARE(textOf(inside(form).Text4), QStringLiteral("n=  1.49"));
}

void ClassSummaryTest::badRowOpensNothing()
{
    ShownSummary shown(folder_.path());
    Form10 &form = shown.shown.form;
    const QImage before = inside(form).Picture1->image();
    QTableView *table = shown.window->Table();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(9, 0));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(inside(form).lab.RunCount, 0);
    QVERIFY(inside(form).Picture1->image() == before);
}

void ClassSummaryTest::commandAndSecondWindow()
{
    ShownForm shown;
    Form10 &form = shown.form;
    const QList<QAction *> actions = inside(form).canvasMenuActions();
    const auto found = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->text() == QStringLiteral("Открыть работы класса…");
    });
    QVERIFY(found != actions.end());
    QAction *command = *found;
    QCOMPARE(command->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    QVERIFY(form.actions().contains(command));

    inside(form).OpenClassFolder(folder_.path());
    QPointer<SummaryWindow> window = inside(form).classSummary;
    QVERIFY(window != nullptr && window->isVisible() && window->isWindow());
    QCOMPARE(window->windowTitle(), QStringLiteral("Сводка класса"));
    QCOMPARE(window->Table()->model()->rowCount(), 14);
    // Beside the main window, not over it.
    QVERIFY(!window->frameGeometry().intersects(form.frameGeometry()) ||
            !form.screen()->availableGeometry().contains(form.frameGeometry().adjusted(0, 0, window->width(), 0)));

    // Another folder replaces what the window shows, in the same window.
    inside(form).OpenClassFolder(QDir(folder_.path()).filePath(QStringLiteral("папка.luchegran")));
    QCOMPARE(inside(form).classSummary, window);
    QCOMPARE(window->Table()->model()->rowCount(), 1);

    // Closing it leaves the main window as it was.
    const QImage before = inside(form).Picture1->image();
    window->close();
    QVERIFY(form.isVisible());
    QVERIFY(inside(form).Picture1->image() == before);
    QCOMPARE(inside(form).lab.RunCount, 0);
}

void ClassSummaryTest::accessibleTableAndChart()
{
    ShownSummary shown(folder_.path());
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(shown.window->Table());
    QVERIFY(table != nullptr);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Работы класса"));
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells != nullptr);
    QCOMPARE(cells->rowCount(), 14);
    QCOMPARE(cells->columnCount(), 7);
    QCOMPARE(cells->columnDescription(3), QStringLiteral("n (среднее)"));
    QAccessibleInterface *cell = cells->cellAt(0, 3);
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("1,49"));
    // Qt makes the header cells for the asker and leaves them to it, unregistered: registered here, so that
    // Qt's own registry can let them go.
    const QList<QAccessibleInterface *> headers = cell->tableCellInterface()->columnHeaderCells();
    const QString header = headers.isEmpty() ? QString() : headers.first()->text(QAccessible::Name);
    for (QAccessibleInterface *made : headers)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(made));
    QCOMPARE(header, QStringLiteral("n (среднее)"));

    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(shown.window->Chart());
    QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("График класса"));
    QCOMPARE(chart->text(QAccessible::Description), QStringLiteral("8 работ, n от 1,30 до 2,00, среднее 1,53"));
    QCOMPARE(QAccessible::queryAccessibleInterface(shown.window->ClassLineLabel())->text(QAccessible::Name),
             QStringLiteral("Класс: n = 1,53 ± 0,20 по 8 работам"));

    // By keyboard: Tab from the table reaches the class's line and the chart.
    shown.window->activateWindow();
    shown.window->Table()->setFocus();
    QTest::keyClick(shown.window->Table(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), shown.window->ClassLineLabel());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), shown.window->Chart());
}

LUCHEGRAN_TEST_MAIN(ClassSummaryTest)
#include "tst_classsummary.moc"
