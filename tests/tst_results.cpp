// SPDX-License-Identifier: GPL-3.0-or-later
// Results that leave the program: the runs copied as a table with n from their slope, the drawing saved
// and copied, the construction printed at true size, and the keys and the canvas's menu that reach them.
#include "PrintedText.h"
#include "TestSupport.h"
#include "measurement/RunReport.h"
#include "measurement/RunTable.h"
#include "report/LabReport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

class ResultsTest : public QObject {
    Q_OBJECT
private slots:
    void tableOfNoRuns();
    void tableOfTheDefaultFields();
    void sixRunsAndASeventhWithTheirSlope();
    void copiedMeanRowIsShort();
    void meanRowOfRandomLegs();
    void slopeThroughTheOrigin_data();
    void slopeThroughTheOrigin();
    void tableAsHtml();
    void copyKeys();
    void savedPictureIsTheCanvas();
    void unwritableFileLeavesTheCanvas_data();
    void unwritableFileLeavesTheCanvas();
    void canvasMenuByKeyboard();
    void rightPressStaysTheRayDemonstration();
    void printIsTrueSize();
    void printOfTheChartFitsThePage();
    void saveDialogStartsInThePicturesFolder_data();
    void saveDialogStartsInThePicturesFolder();
    void printedPageLayout_data();
    void printedPageLayout();
    void printOnANarrowPage_data();
    void printOnANarrowPage();
    void printKeyOpensTheDialogAndCancelPrintsNothing();
    void plusMinusIsOneQuantity();
    void reportOnPaper_data();
    void reportOnPaper();
    void reportWithoutRuns();
    void conclusion_data();
    void conclusion();
    void reportKeyOpensItsDialog();
};

namespace {

void startRun(Form10 &form, const QString &radius, const QString &upper, const QString &lower)
{
    retype(inside(form).Text1, radius);
    retype(inside(form).Text2, upper);
    retype(inside(form).Text3, lower);
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
}

// After Очистка, five runs of radius 60: n 1.49, 1.46, 1.53, 1.48 and 1.34, whose sum 7.3 gives the mean
// 1.46; the last run, 4 over 3, has the relative error FloorHundredths(2/4 + 2/3) = 1.16 and Δn
// FloorHundredths(1.16 · 1.34) = 1.55.
void fiveRunsOfTheMeanBelowItsDelta(Form10 &form)
{
    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    for (const auto &[upper, lower] : {std::pair{"55", "37"}, {"45", "31"}, {"35", "23"}, {"25", "17"}, {"4", "3"}})
        startRun(form, QStringLiteral("60"), QString::fromLatin1(upper), QString::fromLatin1(lower));
}

QStringList lines(const QString &text)
{
    QStringList result = text.split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

const QString Header = QStringLiteral("№\tРадиус, мм\tВерхний катет, мм\tНижний катет, мм\tУгол падения, °\t"
                                      "Угол преломления, °\tn\tΔn\tn − Δn\tn + Δn\tОтносительная погрешность");

// Prints the window's canvas into a PDF: on A4 with the printer's own margins, as the print dialog offers it
// first, or on a page of the given layout, whose printable area is the page less its margins.
void printToPdf(Form10 &form, const QString &pdf, const std::optional<QPageLayout> &layout = std::nullopt)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    if (layout)
        printer.setPageLayout(*layout);
    else
        printer.setPageSize(QPageSize(QPageSize::A4));
    inside(form).PrintTo(printer);
}

// Prints the window's canvas into a PDF and renders its one page as a grey image at the given resolution.
QImage printedPage(Form10 &form, const QTemporaryDir &folder, int dotsPerInch,
                   const std::optional<QPageLayout> &layout = std::nullopt)
{
    const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
    printToPdf(form, pdf, layout);
    const QString stem = folder.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

bool dark(const QImage &page, int x, int y)
{
    return qGray(page.pixel(x, y)) < 128;
}

// The row of the page that is darkest over its whole width: the boundary, 200 mm of line.
int longestLineRow(const QImage &page)
{
    int best = 0;
    int bestCount = 0;
    for (int y = 0; y < page.height(); ++y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += dark(page, x, y) ? 1 : 0;
        if (count > bestCount) {
            best = y;
            bestCount = count;
        }
    }
    return best;
}

// The centre of the dark run nearest to x in a row, looking no farther than reach pixels.
std::optional<double> darkRunNear(const QImage &page, int row, double x, int reach)
{
    std::optional<double> nearest;
    for (int left = std::max(0, static_cast<int>(x) - reach);
         left < std::min(page.width(), static_cast<int>(x) + reach); ++left) {
        if (!dark(page, left, row) || (left > 0 && dark(page, left - 1, row)))
            continue;
        int right = left;
        while (right + 1 < page.width() && dark(page, right + 1, row))
            ++right;
        const double centre = (left + right + 1) / 2.0;
        if (!nearest || std::abs(centre - x) < std::abs(*nearest - x))
            nearest = centre;
    }
    return nearest;
}

} // namespace

void ResultsTest::tableOfNoRuns()
{
    ShownForm shown;
    const RunReportTable table = RunReport(inside(shown.form).lab);
    QCOMPARE(lines(TabSeparated(table)), QStringList{Header});
}

void ResultsTest::tableOfTheDefaultFields()
{
    ShownForm shown;
    startRun(shown.form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));

    // asin(50/60) = 56.44°, asin(34/60) = 34.52°; n 1.48 with Δn 0.13 and relative error 0.09.
    QCOMPARE(lines(TabSeparated(RunReport(inside(shown.form).lab))),
             (QStringList{Header, QStringLiteral("1\t60\t50\t-34\t56,4\t34,5\t1,48\t0,13\t1,35\t1,61\t0,09"),
                          QStringLiteral("Среднее\t\t\t\t\t\t1,48\t0,13\t1,35\t1,61\t")}));
}

void ResultsTest::sixRunsAndASeventhWithTheirSlope()
{
    ShownForm shown;
    Form10 &form = shown.form;
    for (const char *upper : {"30", "40", "30", "40", "30", "50", "40"})
        startRun(form, QStringLiteral("60"), QString::fromLatin1(upper), QStringLiteral("20"));

    // The seventh run (40 over 20) replaced the sixth (50 over 20). Upper legs 30: n 1.5, relative error
    // 2/30 + 2/20 = 0.16, Δn 0.24; 40: n 2, 0.15, Δn 0.3. Angles asin(1/2) = 30°, asin(2/3) = 41.8°,
    // asin(1/3) = 19.5°. Mean 10.5 / 6 = 1.75 with the last run's 0.3. Slope Σul / Σl² = 4200 / 2400 = 1.75,
    // residuals ±5, standard error √(150 / (5 · 2400)) = 0.1118. With every leg ± 2 mm the shallowest line
    // through the origin that crosses every box is the largest lower slope 38 / 22 = 1.7273, the steepest the
    // smallest upper slope 32 / 18 = 1.7778, half their difference 0.0253: n = 1.75 ± 0.03 from the slope,
    // from 1.72 to 1.78, and the standard error in a row of its own.
    const QString r30 = QStringLiteral("\t60\t30\t-20\t30,0\t19,5\t1,50\t0,24\t1,26\t1,74\t0,16");
    const QString r40 = QStringLiteral("\t60\t40\t-20\t41,8\t19,5\t2,00\t0,30\t1,70\t2,30\t0,15");
    QCOMPARE(lines(TabSeparated(RunReport(inside(form).lab))),
             (QStringList{Header, QStringLiteral("1") + r30, QStringLiteral("2") + r40, QStringLiteral("3") + r30,
                          QStringLiteral("4") + r40, QStringLiteral("5") + r30, QStringLiteral("6") + r40,
                          QStringLiteral("Среднее\t\t\t\t\t\t1,75\t0,30\t1,45\t2,05\t"),
                          QStringLiteral("По наклону\t\t\t\t\t\t1,75\t0,03\t1,72\t1,78\t"),
                          QStringLiteral("Стандартная ошибка наклона\t\t\t\t\t\t\t0,112\t\t\t"),
                          QStringLiteral("Наклон: наименьший – наибольший\t\t\t\t\t\t\t\t1,727\t1,778\t")}));
}

// The mean 1.46 less the last run's Δn 1.55 is -0.09 to the hundredth, not the binary double the subtraction
// leaves; the mean plus it 3.01.
void ResultsTest::copiedMeanRowIsShort()
{
    ShownForm shown;
    Form10 &form = shown.form;
    fiveRunsOfTheMeanBelowItsDelta(form);
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList copied = lines(QGuiApplication::clipboard()->text());
    QCOMPARE(copied.value(6), QStringLiteral("Среднее\t\t\t\t\t\t1,46\t1,55\t-0,09\t3,01\t"));
    QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(
        QStringLiteral("<td>1,46</td><td>1,55</td><td>-0,09</td><td>3,01</td>")));
}

namespace {

// Hundredths written by hand: 146 gives "1,46", -9 gives "-0,09".
QString hundredthsText(long long hundredths)
{
    const long long whole = std::llabs(hundredths);
    return QStringLiteral("%1%2,%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

// Tables of one to six runs of whole-millimetre legs under 60, recorded as Start records them. In hundredths
// and whole numbers: n = ⌈100 u / l⌉, the relative error ⌊200 (u + l) / (u l)⌋, Δn ⌊relative · n / 100⌋,
// the mean ⌊Σn / k⌋ with the last run's Δn. Every cell of the mean row is that number to the hundredth.
void ResultsTest::meanRowOfRandomLegs()
{
    QRandomGenerator random(20270102);
    for (int table = 0; table < 300; ++table) {
        RunTable runs;
        const int count = random.bounded(1, RunTable::Rows + 1);
        long long sumOfN = 0;
        long long lastDelta = 0;
        for (int i = 0; i < count; ++i) {
            const long long upper = random.bounded(1, 60);
            const long long lower = random.bounded(1, 60);
            const long long indexN = (100 * upper + lower - 1) / lower;
            const long long relative = 200 * (upper + lower) / (upper * lower);
            lastDelta = relative * indexN / 100;
            sumOfN += indexN;
            RecordRun(runs,
                      {static_cast<double>(indexN) / 100, 60, static_cast<double>(upper), -static_cast<double>(lower)});
        }
        const long long mean = sumOfN / count;
        const QStringList meanRow = RunReport(runs).rows.value(count);
        const QStringList expected{QStringLiteral("Среднее"),
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   hundredthsText(mean),
                                   hundredthsText(lastDelta),
                                   hundredthsText(mean - lastDelta),
                                   hundredthsText(mean + lastDelta),
                                   {}};
        QCOMPARE(meanRow, expected);
    }
}

void ResultsTest::slopeThroughTheOrigin_data()
{
    QTest::addColumn<QList<QPointF>>("legs"); // (upper, lower)
    QTest::addColumn<bool>("fits");
    QTest::addColumn<double>("indexN");
    QTest::addColumn<double>("standardError");

    QTest::newRow("one run has no slope") << QList<QPointF>{{50, -34}} << false << 0.0 << 0.0;
    QTest::newRow("two runs on one line") << QList<QPointF>{{30, -20}, {45, -30}} << true << 1.5 << 0.0;
    // Σul = 600 + 800, Σl² = 800: n = 1.75; residuals ∓5: √(50 / 800) = 0.25.
    QTest::newRow("two runs apart") << QList<QPointF>{{30, -20}, {40, -20}} << true << 1.75 << 0.25;
    QTest::newRow("signs do not matter") << QList<QPointF>{{-30, 20}, {40, -20}} << true << 1.75 << 0.25;
    QTest::newRow("lower legs all zero") << QList<QPointF>{{30, 0}, {40, 0}} << false << 0.0 << 0.0;
}

void ResultsTest::slopeThroughTheOrigin()
{
    QFETCH(QList<QPointF>, legs);
    QFETCH(bool, fits);
    QFETCH(double, indexN);
    QFETCH(double, standardError);

    std::vector<std::pair<double, double>> pairs;
    for (const QPointF &leg : legs)
        pairs.emplace_back(leg.x(), leg.y());
    const auto slope = SlopeThroughOrigin(pairs);
    QCOMPARE(slope.has_value(), fits);
    if (fits) {
        QVERIFY(fuzzyEqual(slope->indexN, indexN));
        QVERIFY(fuzzyEqual(slope->standardError, standardError));
    }
}

void ResultsTest::tableAsHtml()
{
    ShownForm shown;
    startRun(shown.form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    const QString html = HtmlTable(RunReport(inside(shown.form).lab));
    QVERIFY(html.startsWith(QStringLiteral("<table")));
    QVERIFY(html.contains(QStringLiteral("<tr><th>№</th><th>Радиус, мм</th>")));
    QVERIFY(html.contains(QStringLiteral("<tr><td>1</td><td>60</td><td>50</td><td>-34</td><td>56,4</td>")));
    QVERIFY(html.contains(QStringLiteral("<tr><td>Среднее</td><td></td>")));
}

void ResultsTest::copyKeys()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    QClipboard *clipboard = QGuiApplication::clipboard();

    // In a field Ctrl+C copies the field's text.
    inside(form).Text2->setFocus();
    inside(form).Text2->selectAll();
    QTest::keyClick(inside(form).Text2, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("50"));

    // Ctrl+Shift+C copies the table from anywhere, as text for a spreadsheet and as HTML.
    QTest::keyClick(inside(form).Text2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard->text(), TabSeparated(RunReport(inside(form).lab)));
    QVERIFY(clipboard->mimeData()->html().contains(QStringLiteral("<td>56,4</td>")));

    // On the canvas Ctrl+C copies the drawing.
    inside(form).Picture1->setFocus();
    QTest::keyClick(inside(form).Picture1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32), inside(form).Picture1->image());
}

void ResultsTest::savedPictureIsTheCanvas()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Лучегран чертёж.png"));

    QVERIFY(inside(form).SaveDrawingTo(path));

    const QImage saved(path);
    QCOMPARE(saved.size(), inside(form).Picture1->image().size());
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), inside(form).Picture1->image());
}

void ResultsTest::unwritableFileLeavesTheCanvas_data()
{
    QTest::addColumn<QString>("name"); // inside a fresh temporary folder
    QTest::newRow("folder that is not there") << QStringLiteral("нет такой папки/рисунок.png");
    QTest::newRow("a folder in the file's place") << QString();
}

void ResultsTest::unwritableFileLeavesTheCanvas()
{
    QFETCH(QString, name);
    ShownForm shown;
    Form10 &form = shown.form;
    startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    const QImage before = inside(form).Picture1->image().copy();
    QTemporaryDir folder;
    const QString path = name.isEmpty() ? folder.path() : folder.filePath(name);

    QVERIFY(!inside(form).SaveDrawingTo(path));

    QVERIFY(inside(form).Label6->text().startsWith(QStringLiteral("Рисунок не сохранён в файл ") + path));
    QCOMPARE(inside(form).Picture1->image(), before);
}

void ResultsTest::canvasMenuByKeyboard()
{
    ShownForm shown;
    Form10 &form = shown.form;

    QStringList entries;
    for (const QAction *action : inside(form).canvasMenuActions())
        entries << action->text() + QLatin1Char('\t') + action->shortcut().toString();
    QCOMPARE(entries,
             (QStringList{QStringLiteral("Печать в натуральную величину…\tCtrl+P"),
                          QStringLiteral("Печать отчёта…\tCtrl+Shift+P"), QStringLiteral("Сохранить рисунок…\tCtrl+E"),
                          QStringLiteral("Копировать рисунок\tCtrl+C"),
                          QStringLiteral("Копировать таблицу измерений\tCtrl+Shift+C"),
                          QStringLiteral("График зависимости катетов (Ctrl+G)\tCtrl+G"),
                          QStringLiteral("Сохранить работу…\tCtrl+S"), QStringLiteral("Открыть работу…\tCtrl+O"),
                          QStringLiteral("Открыть работы класса…\tCtrl+Shift+O")}));
    for (const char *key : {"Ctrl+P", "Ctrl+E", "Ctrl+C", "Ctrl+S", "Ctrl+O"})
        QVERIFY(inside(form).Picture1->toolTip().contains(QString::fromLatin1(key)));

    // Shift+F10 on the focused canvas opens the menu, and so does the menu key, which the window system
    // hands to the focused widget as a menu request from the keyboard.
    inside(form).Picture1->setFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(inside(form).canvasMenu != nullptr);
    QVERIFY(inside(form).canvasMenu->isVisible());
    QCOMPARE(inside(form).canvasMenu->actions(), inside(form).canvasMenuActions());
    inside(form).canvasMenu->hide();

    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0),
                              inside(form).Picture1->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(inside(form).Picture1, &menuKey);
    QVERIFY(inside(form).canvasMenu->isVisible());
    inside(form).canvasMenu->hide();
}

void ResultsTest::rightPressStaysTheRayDemonstration()
{
    ShownForm shown;
    Form10 &form = shown.form;
    clickCanvasAt(inside(form).Picture1, -40, -30, Qt::RightButton);
    QContextMenuEvent mouseMenu(QContextMenuEvent::Mouse, QPoint(10, 10),
                                inside(form).Picture1->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(inside(form).Picture1, &mouseMenu);

    QVERIFY(inside(form).canvasMenu == nullptr || !inside(form).canvasMenu->isVisible());
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(inside(form).Label6->text().startsWith(QStringLiteral("Ход лучей для данного значения n=")));
}

// A4 at 300 dots per inch: 11.81 dots to the millimetre. The frame stands centred, so the normal is at
// 105 mm and the ticks for -50 and 50 at 55 mm and 155 mm; they stand 4 mm up from the boundary.
void ResultsTest::printIsTrueSize()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    QTemporaryDir folder;
    constexpr int DotsPerInch = 300;
    constexpr double DotsPerMm = DotsPerInch / 25.4;

    const QImage page = printedPage(form, folder, DotsPerInch);
    QVERIFY(!page.isNull());
    QCOMPARE(page.width(), static_cast<int>(std::lround(210 * DotsPerMm)));

    const int boundary = longestLineRow(page);
    const int aboveBoundary = boundary - static_cast<int>(3 * DotsPerMm);
    const auto tickMinus50 = darkRunNear(page, aboveBoundary, 55 * DotsPerMm, static_cast<int>(3 * DotsPerMm));
    const auto tickPlus50 = darkRunNear(page, aboveBoundary, 155 * DotsPerMm, static_cast<int>(3 * DotsPerMm));
    QVERIFY(tickMinus50 && tickPlus50);
    const double spanMm = (*tickPlus50 - *tickMinus50) / DotsPerMm;
    QVERIFY2(std::abs(spanMm - 100) <= 0.5, qPrintable(QStringLiteral("%1 mm").arg(spanMm)));

    // The heading names the program and the numbers the drawing was made from.
    // However the heading's lines break, each part of it stays whole.
    const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                                   {folder.filePath(QStringLiteral("print.pdf")), QStringLiteral("-")}))
                             .replace(QChar::Nbsp, QLatin1Char(' '))
                             .simplified();
    for (const QString &part :
         {QStringLiteral("Лучегран, ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
          QStringLiteral("R = 60 мм"), QStringLiteral("верхний катет 50 мм"), QStringLiteral("нижний катет -34 мм"),
          QStringLiteral("угол падения 56,4°"), QStringLiteral("угол преломления 34,5°"),
          QStringLiteral("n = 1,48 ± 0,13"), QStringLiteral("Относительная")})
        QVERIFY2(text.contains(part), qPrintable(part));
}

void ResultsTest::printOfTheChartFitsThePage()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    QTemporaryDir folder;

    const QImage page = printedPage(form, folder, 50);
    QVERIFY(!page.isNull());
    // The chart's green bar (grey in print) stands somewhere on the page; the heading has no numbers.
    const QString text = QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"), {folder.filePath(QStringLiteral("print.pdf")), QStringLiteral("-")}));
    QVERIFY(text.contains(QStringLiteral("Лучегран, ")));
    QVERIFY(!text.contains(QStringLiteral("R = ")));
    int inked = 0;
    for (int y = page.height() / 8; y < page.height() * 3 / 4; ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 250 ? 1 : 0;
    QVERIFY(inked > 100);
}

void ResultsTest::saveDialogStartsInThePicturesFolder_data()
{
    QTest::addColumn<bool>("picturesFolder");
    QTest::newRow("a pictures folder") << true;
    QTest::newRow("none: the home folder, not where the program was started") << false;
}

void ResultsTest::saveDialogStartsInThePicturesFolder()
{
    QFETCH(bool, picturesFolder);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    if (picturesFolder)
        QVERIFY(QDir().mkpath(pictures));

    ShownForm shown;
    QString folder;
    QString name;
    QTimer answer;
    answer.setSingleShot(true);
    connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        folder = dialog->directory().absolutePath();
        name = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->reject();
    });
    answer.start(0);
    QTest::keyClick(&shown.form, Qt::Key_E, Qt::ControlModifier);
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    QCOMPARE(folder, picturesFolder ? pictures : home.path());
    static const QRegularExpression dated(QStringLiteral(R"(^Лучегран \d{4}-\d\d-\d\d \d\d-\d\d\.png$)"));
    QVERIFY2(dated.match(name).hasMatch(), qPrintable(name));
}

using FormSteps = std::function<void(Form10 &)>;
Q_DECLARE_METATYPE(FormSteps)

void ResultsTest::printedPageLayout_data()
{
    QTest::addColumn<FormSteps>("steps");
    QTest::addColumn<bool>("trueSize");
    QTest::addColumn<double>("drawingHeightMm"); // as printed: the frame's 200 mm, or the page's width
    QTest::addColumn<QString>("wholeNumber");    // the table's longest number

    const auto twoRuns = [](Form10 &form) {
        startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
        startRun(form, QStringLiteral("60"), QStringLiteral("40"), QStringLiteral("30"));
    };
    // The slope's standard error for 50 over 34 and 40 over 30 is 0.0681.
    const QString standardError = QStringLiteral("0,068");
    QTest::newRow("construction") << FormSteps(twoRuns) << true << 200.0 << standardError;
    // Five runs whose mean 1.46 lies below the last run's Δn 1.55: n - Δn is -0.09, short and whole.
    QTest::newRow("five runs, the mean below its Δn")
        << FormSteps(fiveRunsOfTheMeanBelowItsDelta) << true << 200.0 << QStringLiteral("-0,09");
    // Six runs and the slope's rows, one of them the sentence that no line through the origin crosses every
    // box (50 over 20 lies above them): more table than the page leaves under the drawing, which goes on to a
    // page of its own. The slope Σul / Σl² = 4400 / 2400 = 1.8333, residuals -6.67 (three times), 3.33
    // (twice) and 13.33: the standard error √(333.33 / (5 · 2400)) = 0.167.
    QTest::newRow("six runs off the line through the origin") << FormSteps([](Form10 &form) {
        for (const char *upper : {"30", "40", "30", "40", "30", "50"})
            startRun(form, QStringLiteral("60"), QString::fromLatin1(upper), QStringLiteral("20"));
    }) << true << 200.0 << QStringLiteral("0,167");
    // n = 500000 / 0.001 = 5·10^8, the relative error FloorHundredths(2 / 500000 + 2 / 0.001) = 2000 and Δn
    // 10^12: numbers so long that the table's narrowest columns overfill the page, which takes it smaller.
    QTest::newRow("numbers wider than the page") << FormSteps([](Form10 &form) {
        startRun(form, QStringLiteral("1000000"), QStringLiteral("500000"), QStringLiteral("0.001"));
    }) << true << 200.0 << QStringLiteral("-999500000000,00");
    // The rays are drawn in the construction's scale, so a millimetre stays a millimetre.
    QTest::newRow("rays over the construction") << FormSteps([twoRuns](Form10 &form) {
        twoRuns(form);
        clickCanvasAt(inside(form).Picture1, 30, -40);
        clickCanvasAt(inside(form).Picture1, -40, 30);
    }) << true << 200.0 << standardError;
    QTest::newRow("chart") << FormSteps([twoRuns](Form10 &form) {
        twoRuns(form);
        QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    }) << false << 0.0 << standardError;
    QTest::newRow("graph of the runs") << FormSteps([twoRuns](Form10 &form) {
        twoRuns(form);
        QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    }) << false << 0.0 << standardError;
    QTest::newRow("prism") << FormSteps([twoRuns](Form10 &form) {
        twoRuns(form);
        QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
        inside(form).PrismFrame();
    }) << false << 0.0 << standardError;
}

// The heading on top, at no less than 9 points; the drawing centred below it; the table below the drawing,
// every word and number in it whole; everything inside the printable area, and no lossy picture.
void ResultsTest::printedPageLayout()
{
    QFETCH(FormSteps, steps);
    QFETCH(bool, trueSize);
    ShownForm shown;
    Form10 &form = shown.form;
    steps(form);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    inside(form).PrintTo(printer);
    const QRectF printable = printer.pageLayout().paintRectPixels(72);
    const QRectF printableMm(printable.topLeft() * 25.4 / 72, printable.size() * 25.4 / 72);

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("/DCTDecode"));

    const QList<PrintedWord> words = printedWords(pdf);
    QVERIFY(!words.isEmpty());
    QCOMPARE(words.first().text, QStringLiteral("Лучегран,"));
    // A 9-point face is some 3.7 mm from its ascent to its descent.
    QVERIFY2(words.first().box.height() >= 3.5, qPrintable(QString::number(words.first().box.height())));
    const bool saysNotTrueSize = std::any_of(
        words.begin(), words.end(), [](const PrintedWord &word) { return word.text == QStringLiteral("натуральную"); });
    QCOMPARE(saysNotTrueSize, !trueSize);
    QStringList texts;
    for (const PrintedWord &word : words) {
        texts << word.text;
        QVERIFY2(printableMm.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box), qPrintable(word.text));
    }
    // The table's longest words and its longest number, each whole on its line.
    QFETCH(QString, wholeNumber);
    for (const QString &whole :
         {QStringLiteral("преломления,"), QStringLiteral("Относительная"), QStringLiteral("погрешность"), wholeNumber})
        QVERIFY2(texts.contains(whole), qPrintable(whole));

    // The drawing: the image between the heading and the table, centred on the printable width.
    const QImage page = printedPage(form, folder, 50);
    constexpr double DotsPerMm = 50 / 25.4;
    const auto header = std::find_if(words.begin(), words.end(),
                                     [](const PrintedWord &word) { return word.text == QStringLiteral("Радиус,"); });
    QVERIFY(header != words.end());
    const double headingBottomMm = words.first().box.bottom();
    // A table on a page of its own leaves the first page to the drawing.
    const bool tableUnderTheDrawing = header->page == 0;
    const double drawingEndMm = tableUnderTheDrawing ? header->box.top() : printableMm.bottom();
    int left = page.width();
    int right = -1;
    int bottom = -1;
    for (int y = static_cast<int>((headingBottomMm + 1) * DotsPerMm); y < drawingEndMm * DotsPerMm; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    QVERIFY(right > left);
    const double centreMm = (left + right + 1) / 2.0 / DotsPerMm;
    QVERIFY2(std::abs(centreMm - printableMm.center().x()) <= 2, qPrintable(QString::number(centreMm)));
    // The table starts below the drawing, or at the top of the next page.
    QFETCH(double, drawingHeightMm);
    if (!tableUnderTheDrawing) {
        QCOMPARE(header->page, 1);
        QVERIFY(header->box.top() < printableMm.top() + 5);
        QVERIFY((bottom + 1) / DotsPerMm >= headingBottomMm + drawingHeightMm - 1);
        return;
    }
    QVERIFY(header->box.top() > bottom / DotsPerMm);
    if (drawingHeightMm > 0)
        QVERIFY2(header->box.top() >= headingBottomMm + drawingHeightMm,
                 qPrintable(QString::number(header->box.top())));
}

void ResultsTest::printOnANarrowPage_data()
{
    QTest::addColumn<QPageLayout>("layout");
    QTest::addColumn<QRectF>("printableMm"); // on the page, from its top-left corner

    // Letter is 215.9 mm wide; half an inch each side leaves 190.5 mm.
    QTest::newRow("Letter") << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                           QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter)
                            << QRectF(12.7, 12.7, 190.5, 279.4 - 25.4);
    QTest::newRow("A4, a printer's wide margins") << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                                 QMarginsF(25, 15, 25, 15), QPageLayout::Millimeter)
                                                  << QRectF(25, 15, 160, 267);
    QTest::newRow("A4, a wide margin on the left only")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(40, 10, 10, 10),
                       QPageLayout::Millimeter)
        << QRectF(40, 10, 160, 277);
}

// Where the printable area is narrower than the frame's 200 mm, the construction stays at true size, its
// ±50 ticks 100 mm apart, cut to the printable width about the normal, which stands in the middle of it;
// the table follows below the drawing; and the heading, which must wrap, breaks between its parts only.
void ResultsTest::printOnANarrowPage()
{
    QFETCH(QPageLayout, layout);
    QFETCH(QRectF, printableMm);
    ShownForm shown;
    Form10 &form = shown.form;
    startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
    constexpr int DotsPerInch = 300;
    constexpr double DotsPerMm = DotsPerInch / 25.4;
    const QImage page = printedPage(form, folder, DotsPerInch, layout);
    QVERIFY(!page.isNull());
    QCOMPARE(page.width(), static_cast<int>(std::lround(layout.fullRect(QPageLayout::Millimeter).width() * DotsPerMm)));

    const QList<PrintedWord> words = printedWords(pdf);
    const auto tableHeader = std::find_if(
        words.begin(), words.end(), [](const PrintedWord &word) { return word.text == QStringLiteral("Радиус,"); });
    QVERIFY(tableHeader != words.end());

    // The boundary: the longest line above the table, as wide as the printable area.
    const QImage drawing = page.copy(0, 0, page.width(), static_cast<int>(tableHeader->box.top() * DotsPerMm));
    const int boundary = longestLineRow(drawing);
    int leftEnd = page.width();
    int rightEnd = -1;
    for (int x = 0; x < page.width(); ++x) {
        if (dark(page, x, boundary)) {
            leftEnd = std::min(leftEnd, x);
            rightEnd = std::max(rightEnd, x);
        }
    }
    const auto near = [](double a, double b, double toleranceMm) { return std::abs(a - b) <= toleranceMm; };
    const QString ends = QStringLiteral("%1 to %2 mm").arg(leftEnd / DotsPerMm).arg((rightEnd + 1) / DotsPerMm);
    QVERIFY2(near(leftEnd / DotsPerMm, printableMm.left(), 0.5), qPrintable(ends));
    QVERIFY2(near((rightEnd + 1) / DotsPerMm, printableMm.right(), 0.5), qPrintable(ends));

    // The normal, 15 mm up in the air where nothing else is near it, in the middle of the printable width.
    const auto normal = darkRunNear(page, boundary - static_cast<int>(15 * DotsPerMm),
                                    printableMm.center().x() * DotsPerMm, static_cast<int>(10 * DotsPerMm));
    QVERIFY(normal);
    QVERIFY2(near(*normal / DotsPerMm, printableMm.center().x(), 0.5),
             qPrintable(QString::number(*normal / DotsPerMm)));
    // The ticks for -50 and 50, 3 mm up from the boundary; their neighbours stand 2 mm off.
    const int aboveBoundary = boundary - static_cast<int>(3 * DotsPerMm);
    const auto tickMinus50 =
        darkRunNear(page, aboveBoundary, *normal - 50 * DotsPerMm, static_cast<int>(0.8 * DotsPerMm));
    const auto tickPlus50 =
        darkRunNear(page, aboveBoundary, *normal + 50 * DotsPerMm, static_cast<int>(0.8 * DotsPerMm));
    QVERIFY(tickMinus50 && tickPlus50);
    const double spanMm = (*tickPlus50 - *tickMinus50) / DotsPerMm;
    QVERIFY2(near(spanMm, 100, 0.5), qPrintable(QStringLiteral("%1 mm").arg(spanMm)));

    // The table below the drawing's 200 mm, which reach 100 mm below the boundary.
    QVERIFY2(tableHeader->box.top() >= boundary / DotsPerMm + 100, qPrintable(QString::number(tableHeader->box.top())));

    // The heading: the words above the drawing, line by line as printed. Each line holds whole parts only,
    // the parts of the heading being what the separators part.
    const double drawingTopMm = boundary / DotsPerMm - 100;
    QList<QStringList> headingLines;
    double lineTop = -1;
    for (const PrintedWord &word : words) {
        if (word.box.bottom() > drawingTopMm)
            break;
        if (headingLines.isEmpty() || !near(word.box.top(), lineTop, 1)) {
            headingLines.append(QStringList());
            lineTop = word.box.top();
        }
        headingLines.last() << QString(word.text).replace(QChar::Nbsp, QLatin1Char(' '));
    }
    QVERIFY2(headingLines.size() >= 2, "the heading did not wrap");
    QStringList printedLines;
    for (const QStringList &line : headingLines)
        printedLines << line.join(QLatin1Char(' '));
    const auto partsOf = [](const QString &text) {
        QStringList parts;
        for (const QString &part : text.split(QChar(0x00B7)))
            if (!part.trimmed().isEmpty())
                parts << part.trimmed();
        return parts;
    };
    const QStringList parts = partsOf(printedLines.join(QLatin1Char(' ')));
    for (const QString &part :
         {QStringLiteral("Лучегран, ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
          QStringLiteral("угол падения 56,4°, угол преломления 34,5°"), QStringLiteral("n = 1,48 ± 0,13")})
        QVERIFY2(parts.contains(part), qPrintable(parts.join(u'|')));
    for (const QString &line : printedLines) {
        for (const QString &piece : partsOf(line))
            QVERIFY2(parts.contains(piece), qPrintable(QStringLiteral("«%1» in the line «%2»").arg(piece, line)));
    }
}

namespace {

// The print dialog a key opens, as the test saw it before cancelling it.
struct SeenDialog {
    QString title;
    QWidget *parent = nullptr;
};

// Presses Ctrl+P with the modifiers added and cancels the dialog it opens. The dialog's printer is pointed at
// pdf just before the cancel, so a print made anyway would leave that file.
SeenDialog cancelPrintDialog(Form10 &form, Qt::KeyboardModifiers added, const QString &pdf)
{
    SeenDialog seen;
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = {dialog->windowTitle(), dialog->parentWidget()};
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->reject();
    });
    answer.start(0);
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier | added);
    return seen;
}

} // namespace

// Ctrl+P asks first: the print dialog belongs to the window, and cancelling it prints nothing.
void ResultsTest::printKeyOpensTheDialogAndCancelPrintsNothing()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    const QString result = inside(form).Label6->text();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("cancelled.pdf"));

    const SeenDialog dialog = cancelPrintDialog(form, Qt::NoModifier, pdf);
    QCOMPARE(dialog.title, QStringLiteral("Печать чертежа"));
    QCOMPARE(dialog.parent, &form);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(inside(form).Label6->text(), result);
}

namespace {

// Three runs of radius 60: 31 over 20, 45 over 30 and 59 over 40 give n 1.55, 1.5 and 1.48 (59 / 40 = 1.475
// rounded up), the mean 4.53 / 3 = 1.51 and the last run's relative error FloorHundredths(2/59 + 2/40) =
// 0.08, Δn FloorHundredths(0.08 · 1.48) = 0.11. The slope Σul / Σl² = 4330 / 2900 = 1.4931 with the standard
// error 0.0179; the shallowest line through every box 57 / 42 = 1.3571, the steepest 61 / 38 = 1.6053, half
// their difference 0.1241: n = 1.49 ± 0.12.
void threeRuns(Form10 &form)
{
    for (const auto &[upper, lower] : {std::pair{"31", "20"}, {"45", "30"}, {"59", "40"}})
        startRun(form, QStringLiteral("60"), QString::fromLatin1(upper), QString::fromLatin1(lower));
}

const QString ThreeRunsConclusion = QStringLiteral("Показатель преломления стекла n = 1,51 ± 0,11 (среднее по 3 "
                                                   "измерениям); по наклону графика n = 1,49 ± 0,12");

// The report printed into a PDF file on paper of the size given.
QString printedReport(Form10 &form, const QTemporaryDir &folder, QPageSize::PageSizeId paper, QRectF *printableMm)
{
    QString pdf = folder.filePath(QStringLiteral("отчёт.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(paper));
    inside(form).PrintReportTo(printer);
    if (printableMm != nullptr) {
        const QRectF points = printer.pageLayout().paintRectPixels(72);
        *printableMm = QRectF(points.topLeft() * 25.4 / 72, points.size() * 25.4 / 72);
    }
    return pdf;
}

QString plainText(const QString &pdf)
{
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))
        .replace(QChar::Nbsp, QLatin1Char(' '))
        .simplified();
}

} // namespace

// The slope's ± is half the range of the extreme slopes in the graph's caption, the copied table and the
// report alike; the standard error stands under its own name.
void ResultsTest::plusMinusIsOneQuantity()
{
    ShownForm shown;
    Form10 &form = shown.form;
    threeRuns(form);

    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(inside(form).ResultNotice->accessibleName(),
             QStringLiteral("График зависимости катетов. n = 1,49 ± 0,12 (по наклону), стандартная ошибка 0,018"));

    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList copied = lines(QGuiApplication::clipboard()->text());
    QVERIFY(copied.contains(QStringLiteral("По наклону\t\t\t\t\t\t1,49\t0,12\t1,37\t1,61\t")));
    QVERIFY(copied.contains(QStringLiteral("Стандартная ошибка наклона\t\t\t\t\t\t\t0,018\t\t\t")));

    QTemporaryDir folder;
    QVERIFY(plainText(printedReport(form, folder, QPageSize::A4, nullptr)).contains(ThreeRunsConclusion));
}

void ResultsTest::reportOnPaper_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::newRow("A4") << QPageSize::A4;
    QTest::newRow("Letter") << QPageSize::Letter;
}

// The whole lab on paper: every word inside the printable area, every number of the table whole, the
// conclusion's numbers those of the table's mean and slope rows, the drawings lossless, and no page
// without something under its top.
void ResultsTest::reportOnPaper()
{
    QFETCH(QPageSize::PageSizeId, paper);
    ShownForm shown;
    Form10 &form = shown.form;
    inside(form).pupil = Pupil{QStringLiteral("Иванова Мария"), QStringLiteral("8 Б")};
    threeRuns(form);
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    QTemporaryDir folder;
    QRectF printableMm;
    const QString pdf = printedReport(form, folder, paper, &printableMm);
    QCOMPARE(inside(form).CommandNotice->accessibleName(),
             QStringLiteral("Отчёт сохранён в файл %1.").arg(QDir::toNativeSeparators(pdf)));

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("/DCTDecode"));

    const QList<PrintedWord> words = printedWords(pdf);
    QStringList texts;
    for (const PrintedWord &word : words) {
        texts << word.text;
        QVERIFY2(printableMm.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box), qPrintable(word.text));
    }
    const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (const QString &word :
         {QStringLiteral("Лучегран"), QStringLiteral("Иванова"), QStringLiteral("Мария"), QStringLiteral("Б"), date})
        QVERIFY2(texts.contains(word), qPrintable(word));

    // The table: run 3 has n 1.48, Δn 0.11, from 1.37 to 1.59 and the relative error 0.08; the mean 1.51 with
    // the last run's Δn, from 1.40 to 1.62; the slope's row 1.49 ± 0.12 from 1.37 to 1.61.
    const RunReportTable table = RunReport(inside(form).lab);
    QCOMPARE(table.rows.value(2).mid(6), (QStringList{"1,48", "0,11", "1,37", "1,59", "0,08"}));
    QCOMPARE(table.rows.value(3).mid(6, 4), (QStringList{"1,51", "0,11", "1,40", "1,62"}));
    QCOMPARE(table.rows.value(4).mid(6, 4), (QStringList{"1,49", "0,12", "1,37", "1,61"}));
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+(,\d+)?$)"));
    for (const QStringList &row : table.rows) {
        for (const QString &cell : row) {
            if (number.match(cell).hasMatch())
                QVERIFY2(texts.contains(cell), qPrintable(cell));
        }
    }
    const QString conclusion = QStringLiteral("Показатель преломления стекла n = %1 ± %2 (среднее по 3 измерениям); "
                                              "по наклону графика n = %3 ± %4")
                                   .arg(table.rows[3][6], table.rows[3][7], table.rows[4][6], table.rows[4][7]);
    QCOMPARE(conclusion, ThreeRunsConclusion);
    QVERIFY(plainText(pdf).contains(conclusion));

    // Each page has ink below the heading's depth, a drawing or the table: none holds a heading alone.
    const QString stem = folder.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"), QStringLiteral("-png"), pdf, stem});
    const QStringList pages = QDir(folder.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    QVERIFY(!pages.isEmpty());
    constexpr double DotsPerMm = 30 / 25.4;
    for (const QString &name : pages) {
        const QImage page = QImage(folder.filePath(name)).convertToFormat(QImage::Format_Grayscale8);
        int inked = 0;
        for (int y = static_cast<int>((printableMm.top() + 30) * DotsPerMm); y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                inked += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
        QVERIFY2(inked > 50, qPrintable(name));
    }
}

void ResultsTest::reportWithoutRuns()
{
    ShownForm shown;
    Form10 &form = shown.form;
    QTemporaryDir folder;
    const QString pdf = printedReport(form, folder, QPageSize::A4, nullptr);
    QCOMPARE(plainText(pdf), QStringLiteral("Лучегран — измерение показателя преломления стекла ") +
                                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) +
                                 QStringLiteral(" Нет измерений"));
    const QString bbox =
        QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QCOMPARE(bbox.count(QStringLiteral("<page ")), 1);
}

void ResultsTest::conclusion_data()
{
    QTest::addColumn<FormSteps>("steps");
    QTest::addColumn<QString>("text");

    QTest::newRow("one run: no slope") << FormSteps([](Form10 &form) {
        startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    }) << QStringLiteral("Показатель преломления стекла n = 1,48 ± 0,13 (по 1 измерению)");
    QTest::newRow("three runs") << FormSteps(threeRuns) << ThreeRunsConclusion;
    // 30 and 46 over 20: n 1.5 and 2.3, the mean 1.9; the last run's relative error FloorHundredths(2/46 +
    // 2/20) = 0.14 and Δn FloorHundredths(0.14 · 2.3) = 0.32. The slope 1520 / 800 = 1.9, but no line through
    // the origin crosses both boxes, so it has no ±.
    QTest::newRow("no line through every box")
        << FormSteps([](Form10 &form) {
               startRun(form, QStringLiteral("60"), QStringLiteral("30"), QStringLiteral("20"));
               startRun(form, QStringLiteral("60"), QStringLiteral("46"), QStringLiteral("20"));
           })
        << QStringLiteral("Показатель преломления стекла n = 1,90 ± 0,32 (среднее по 2 измерениям); по наклону "
                          "графика n = 1,90 (точки не ложатся на прямую через начало координат)");
}

void ResultsTest::conclusion()
{
    QFETCH(FormSteps, steps);
    QFETCH(QString, text);
    ShownForm shown;
    steps(shown.form);
    QCOMPARE(ReportConclusion(inside(shown.form).lab), text);
}

// Ctrl+Shift+P opens the print dialog of the report over the window, and cancelling it prints nothing.
void ResultsTest::reportKeyOpensItsDialog()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    inside(form).givePupil({QStringLiteral("Иванова Анна"), QStringLiteral("8 Б")});
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("cancelled.pdf"));

    const SeenDialog dialog = cancelPrintDialog(form, Qt::ShiftModifier, pdf);
    QCOMPARE(dialog.title, QStringLiteral("Печать отчёта"));
    QCOMPARE(dialog.parent, &form);
    QVERIFY(!QFile::exists(pdf));
}

LUCHEGRAN_TEST_MAIN(ResultsTest)
#include "tst_results.moc"
