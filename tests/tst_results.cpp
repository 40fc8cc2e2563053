// SPDX-License-Identifier: GPL-3.0-or-later
// Results that leave the program: the runs copied as a table with n from their slope, the drawing saved
// and copied, the construction printed at true size, and the keys and the canvas's menu that reach them.
#include "TestSupport.h"
#include "measurement/RunReport.h"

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
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

class ResultsTest : public QObject {
    Q_OBJECT
private slots:
    void tableOfNoRuns();
    void tableOfTheDefaultFields();
    void sixRunsAndASeventhWithTheirSlope();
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
    void printKeyOpensTheDialogAndCancelPrintsNothing();
};

namespace {

void startRun(Form10 &form, const QString &radius, const QString &upper, const QString &lower)
{
    retype(inside(form).Text1, radius);
    retype(inside(form).Text2, upper);
    retype(inside(form).Text3, lower);
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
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

// Runs a command-line tool that the test set-up installs, and returns its standard output.
QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning() << program << process.readAllStandardError();
    return process.readAllStandardOutput();
}

// Prints the window's canvas into a PDF and renders its one page as a grey image at the given resolution.
QImage printedPage(Form10 &form, const QTemporaryDir &folder, int dotsPerInch)
{
    const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        inside(form).PrintTo(printer);
    }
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

// A word of a PDF's text as pdftotext finds it, its box in millimetres from the page's top-left corner.
struct PrintedWord {
    QString text;
    QRectF box;
};

QList<PrintedWord> printedWords(const QString &pdf)
{
    constexpr double MmPerPoint = 25.4 / 72;
    const QString page =
        QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PrintedWord> words;
    for (QRegularExpressionMatchIterator matches = word.globalMatch(page); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({match.captured(5), QRectF(topLeft * MmPerPoint, bottomRight * MmPerPoint)});
    }
    return words;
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
             (QStringList{Header, QStringLiteral("1\t60\t50\t-34\t56.4\t34.5\t1.48\t0.13\t1.35\t1.61\t0.09"),
                          QStringLiteral("Среднее\t\t\t\t\t\t1.48\t0.13\t1.35\t1.61\t")}));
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
    // smallest upper slope 32 / 18 = 1.7778, half their difference 0.0253.
    const QString r30 = QStringLiteral("\t60\t30\t-20\t30\t19.5\t1.5\t0.24\t1.26\t1.74\t0.16");
    const QString r40 = QStringLiteral("\t60\t40\t-20\t41.8\t19.5\t2\t0.3\t1.7\t2.3\t0.15");
    QCOMPARE(lines(TabSeparated(RunReport(inside(form).lab))),
             (QStringList{Header, QStringLiteral("1") + r30, QStringLiteral("2") + r40, QStringLiteral("3") + r30,
                          QStringLiteral("4") + r40, QStringLiteral("5") + r30, QStringLiteral("6") + r40,
                          QStringLiteral("Среднее\t\t\t\t\t\t1.75\t0.3\t1.45\t2.05\t"),
                          QStringLiteral("По наклону\t\t\t\t\t\t1.75\t0.112\t1.638\t1.862\t"),
                          QStringLiteral("Наклон: наименьший – наибольший\t\t\t\t\t\t\t0.025\t1.727\t1.778\t")}));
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
    QVERIFY(html.contains(QStringLiteral("<tr><td>1</td><td>60</td><td>50</td><td>-34</td><td>56.4</td>")));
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
    QVERIFY(clipboard->mimeData()->html().contains(QStringLiteral("<td>56.4</td>")));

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
                          QStringLiteral("Сохранить рисунок…\tCtrl+E"), QStringLiteral("Копировать рисунок\tCtrl+C"),
                          QStringLiteral("Копировать таблицу измерений\tCtrl+Shift+C"),
                          QStringLiteral("График зависимости катетов (Ctrl+G)\tCtrl+G"),
                          QStringLiteral("Сохранить работу…\tCtrl+S"), QStringLiteral("Открыть работу…\tCtrl+O")}));
    for (const char *key : {"Ctrl+P", "Ctrl+E", "Ctrl+C", "Ctrl+S", "Ctrl+O"})
        QVERIFY(inside(form).Picture1->toolTip().contains(QString::fromLatin1(key)));

    // Shift+F10 on the focused canvas opens the menu, and so does the menu key, which the window system
    // hands to the focused widget as a menu request from the keyboard.
    inside(form).Picture1->setFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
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

    QVERIFY(!inside(form).canvasMenu->isVisible());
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
          QStringLiteral("угол падения 56.4°"), QStringLiteral("угол преломления 34.5°"),
          QStringLiteral("n = 1.48 ± 0.13"), QStringLiteral("Относительная")})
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

    const auto twoRuns = [](Form10 &form) {
        startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
        startRun(form, QStringLiteral("60"), QStringLiteral("40"), QStringLiteral("30"));
    };
    QTest::newRow("construction") << FormSteps(twoRuns) << true << 200.0;
    // The rays are drawn in the construction's scale, so a millimetre stays a millimetre.
    QTest::newRow("rays over the construction") << FormSteps([twoRuns](Form10 &form) {
        twoRuns(form);
        clickCanvasAt(inside(form).Picture1, 30, -40);
        clickCanvasAt(inside(form).Picture1, -40, 30);
    }) << true << 200.0;
    QTest::newRow("chart") << FormSteps([twoRuns](Form10 &form) {
        twoRuns(form);
        QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    }) << false << 0.0;
    QTest::newRow("graph of the runs") << FormSteps([twoRuns](Form10 &form) {
        twoRuns(form);
        QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    }) << false << 0.0;
    QTest::newRow("prism") << FormSteps([twoRuns](Form10 &form) {
        twoRuns(form);
        QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
        inside(form).PrismFrame();
    }) << false << 0.0;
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
    // The table's longest words and the slope's number, each whole on its line.
    for (const QString &whole : {QStringLiteral("преломления,"), QStringLiteral("Относительная"),
                                 QStringLiteral("погрешность"), QStringLiteral("1.411")})
        QVERIFY2(texts.contains(whole), qPrintable(whole));

    // The drawing: the image between the heading and the table, centred on the printable width.
    const QImage page = printedPage(form, folder, 50);
    constexpr double DotsPerMm = 50 / 25.4;
    const auto header = std::find_if(words.begin(), words.end(),
                                     [](const PrintedWord &word) { return word.text == QStringLiteral("Радиус,"); });
    QVERIFY(header != words.end());
    const double headingBottomMm = words.first().box.bottom();
    int left = page.width();
    int right = -1;
    int bottom = -1;
    for (int y = static_cast<int>((headingBottomMm + 1) * DotsPerMm); y < header->box.top() * DotsPerMm; ++y) {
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
    // The table starts below the drawing.
    QVERIFY(header->box.top() > bottom / DotsPerMm);
    QFETCH(double, drawingHeightMm);
    if (drawingHeightMm > 0)
        QVERIFY2(header->box.top() >= headingBottomMm + drawingHeightMm,
                 qPrintable(QString::number(header->box.top())));
}

// Ctrl+P asks first: the print dialog belongs to the window, and cancelling it prints nothing. The dialog's
// printer is pointed at a PDF file just before the cancel, so a print made anyway would leave that file.
void ResultsTest::printKeyOpensTheDialogAndCancelPrintsNothing()
{
    ShownForm shown;
    Form10 &form = shown.form;
    startRun(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    const QString result = inside(form).Label6->text();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("cancelled.pdf"));
    QString dialogTitle;
    QWidget *dialogParent = nullptr;
    QTimer answer;
    answer.setSingleShot(true);
    connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialogTitle = dialog->windowTitle();
        dialogParent = dialog->parentWidget();
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->reject();
    });
    answer.start(0);

    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(dialogTitle, QStringLiteral("Печать чертежа"));
    QCOMPARE(dialogParent, &form);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(inside(form).Label6->text(), result);
}

LUCHEGRAN_TEST_MAIN(ResultsTest)
#include "tst_results.moc"
