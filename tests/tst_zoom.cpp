// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom of the whole window: Ctrl+=, Ctrl+− and Ctrl+0 step it, every control stands at its place of
// 100 % times the zoom, the canvas is drawn as on a finer screen and takes presses at the same user points,
// the zoom is kept for the next start, and nothing that leaves the program is zoomed.
#include "TestSupport.h"

#include "main/UserSettings.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

class ZoomTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void keysStepThroughTheZooms();
    void controlsStandAtTheirZoomedPlaces_data();
    void controlsStandAtTheirZoomedPlaces();
    void canvasIsDrawnAsOnAFinerScreen_data();
    void canvasIsDrawnAsOnAFinerScreen();
    void pressLandsOnItsUserPoint_data();
    void pressLandsOnItsUserPoint();
    void zoomIsKeptForTheNextStart();
    void whatLeavesTheProgramIsNotZoomed();
};

namespace {

// The window's client area at 100 %: 14895 × 8505 twips.
constexpr double WindowWidthTwips = 14895;
constexpr double WindowHeightTwips = 8505;
constexpr double TwipsToAPixel = 15;
// The canvas's side at 100 %: 7455 twips.
constexpr double CanvasPixels = 7455 / TwipsToAPixel;

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void press(Form10 &form, Key key)
{
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &form, key.key, key.modifiers);
}

const Key ZoomIn{Qt::Key_Equal, Qt::ControlModifier};
const Key ZoomOut{Qt::Key_Minus, Qt::ControlModifier};
const Key ZoomReset{Qt::Key_0, Qt::ControlModifier};

QString heard(Form10 &form)
{
    return inside(form).CommandNotice->accessibleName();
}

// From wherever the window stands, through the steps by the keys to the zoom asked for.
void zoomTo(Form10 &form, int percent)
{
    press(form, ZoomReset);
    const Key step = percent < 100 ? ZoomOut : ZoomIn;
    for (int presses = 0; presses < 9 && heard(form) != QStringLiteral("Масштаб %1 %").arg(percent); ++presses)
        press(form, step);
}

void start(Form10 &form)
{
    inside(form).Text1->setPlainText(QStringLiteral("60"));
    inside(form).Text2->setText(QStringLiteral("50"));
    inside(form).Text3->setText(QStringLiteral("34"));
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
}

// The pixels a canvas shows on the screen, device pixel for device pixel.
QImage shownPixels(QWidget *canvas)
{
    QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown;
}

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The print's one page, rendered in grey at 40 dots per inch: enough to see every line of the drawing move.
QImage printedPage(Form10 &form, const QTemporaryDir &folder, const QString &name)
{
    const QString pdf = folder.filePath(name + QStringLiteral(".pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        inside(form).PrintTo(printer);
    }
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-gray"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, folder.filePath(name)});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(folder.filePath(name + QStringLiteral(".png")));
}

} // namespace

void ZoomTest::init()
{
    StartWithNoSettings();
}

void ZoomTest::keysStepThroughTheZooms()
{
    ShownForm shown;
    Form10 &form = shown.form;
    struct Step {
        Key key;
        QWidget *focused;
        int percent;
    };
    // From the canvas and from the fields alike: the keys belong to the window.
    const std::vector<Step> steps{
        {ZoomIn, inside(form).Picture1, 125},
        {{Qt::Key_Plus, Qt::ControlModifier}, inside(form).Text1, 150},
        {{Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier}, inside(form).Text2, 175},
        {ZoomIn, inside(form).Text3, 200},
        {ZoomIn, inside(form).Command1, 250},
        {ZoomIn, inside(form).Text4, 300},
        {ZoomIn, inside(form).Text4, 300},
        {ZoomOut, inside(form).Text1, 250},
        {ZoomReset, inside(form).Text1, 100},
        {ZoomOut, inside(form).Text2, 90},
        {{Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier}, inside(form).Picture1, 75},
        {ZoomOut, inside(form).Picture1, 75},
        {ZoomReset, inside(form).HScroll1, 100},
    };
    for (const Step &step : steps) {
        step.focused->setFocus();
        const QString fieldText = textOf(inside(form).Text1);
        press(form, step.key);
        const QString said = QStringLiteral("Масштаб %1 %").arg(step.percent);
        QCOMPARE(heard(form), said);
        const double zoom = step.percent / 100.0;
        QCOMPARE(form.size(), QSize(static_cast<int>(std::lround(WindowWidthTwips / TwipsToAPixel * zoom)),
                                    static_cast<int>(std::lround(WindowHeightTwips / TwipsToAPixel * zoom))));
        // Nothing is typed into a field by the keys.
        QCOMPARE(textOf(inside(form).Text1), fieldText);
        QCOMPARE(QApplication::focusWidget(), step.focused);
    }
}

void ZoomTest::controlsStandAtTheirZoomedPlaces_data()
{
    QTest::addColumn<int>("percent");
    for (const int percent : {75, 90, 125, 175, 300})
        QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(percent))) << percent;
}

void ZoomTest::controlsStandAtTheirZoomedPlaces()
{
    QFETCH(int, percent);
    ShownForm shown;
    Form10 &form = shown.form;
    zoomTo(form, percent);
    QCOMPARE(heard(form), QStringLiteral("Масштаб %1 %").arg(percent));

    struct Placed {
        const char *name;
        double left, top, width, height; // twips
        double points;                   // 0: no text
    };
    // The window's controls at 100 %, in twips, with their font sizes.
    const std::vector<Placed> controls{
        {"Command6", 12480, 7920, 975, 375, 12},    {"Command5", 9360, 6960, 1815, 615, 9.75},
        {"Picture2", 120, 480, 7455, 495, 0},       {"HScroll1", 8040, 7800, 2175, 495, 0},
        {"Command4", 7680, 6960, 1455, 615, 13.5},  {"Command3", 10680, 7800, 1575, 495, 13.5},
        {"Command2", 11280, 6960, 1575, 615, 13.5}, {"Text4", 12480, 5640, 2055, 855, 13.5},
        {"Command1", 12960, 6960, 1695, 615, 13.5}, {"Text3", 11760, 4200, 2775, 615, 12},
        {"Text2", 11760, 2640, 2775, 615, 12},      {"Text1", 11760, 1080, 2775, 615, 12},
        {"Picture1", 120, 960, 7455, 7455, 0},      {"Shape2", 7680, 0, 3855, 1335, 0},
        {"Shape1", 11640, 240, 3135, 6495, 0},      {"Image1", 13320, 8040, 1500, 390, 0},
        {"Label6", 7800, 1440, 3735, 5415, 13.5},   {"Label5", 12480, 5160, 2055, 375, 13.5},
        {"Label4", 11880, 3480, 2535, 615, 12},     {"Label3", 11760, 1920, 2535, 615, 12},
        {"Label2", 11880, 240, 2535, 735, 12},      {"Label1", 7680, 0, 3855, 1335, 12},
    };
    const double zoom = percent / 100.0;
    // Within one device pixel of the screen.
    const double tolerance = 1 / form.devicePixelRatioF() + 1e-9;
    for (const Placed &placed : controls) {
        const auto *control = form.findChild<QWidget *>(QString::fromLatin1(placed.name));
        QVERIFY2(control != nullptr, placed.name);
        const QRect at = control->geometry();
        const std::vector<std::pair<double, double>> edges{
            {at.x(), placed.left},
            {at.y(), placed.top},
            {at.x() + at.width(), placed.left + placed.width},
            {at.y() + at.height(), placed.top + placed.height},
        };
        for (const auto &[edge, twips] : edges)
            QVERIFY2(std::abs(edge - twips / TwipsToAPixel * zoom) <= tolerance,
                     qPrintable(QStringLiteral("%1 at %2, %3 %4 × %5")
                                    .arg(QString::fromLatin1(placed.name))
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(at.width())
                                    .arg(at.height())));
        if (placed.points > 0)
            QVERIFY2(fuzzyEqual(control->font().pointSizeF(), placed.points * zoom), placed.name);
    }
}

void ZoomTest::canvasIsDrawnAsOnAFinerScreen_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("75 %") << 75;
    QTest::newRow("90 %") << 90;
    QTest::newRow("200 %") << 200;
    QTest::newRow("250 %") << 250;
}

// Zoomed, the canvas is the canvas of a screen whose ratio is the zoom times this one's: every line, text and
// picture has as many pixels more, and the screen shows them one to one, none stretched.
void ZoomTest::canvasIsDrawnAsOnAFinerScreen()
{
    QFETCH(int, percent);
    const double zoom = percent / 100.0;
    ShownForm zoomed;
    zoomTo(zoomed.form, percent);
    start(zoomed.form);
    // A window as at the first start, at 100 %.
    StartWithNoSettings();
    ShownForm finer;
    const qreal ratio = finer.form.devicePixelRatioF();
    inside(finer.form).followPixelRatio(ratio * zoom);
    start(finer.form);

    PictureBox *canvas = inside(zoomed.form).Picture1;
    const int side = static_cast<int>(std::lround(CanvasPixels * zoom * ratio));
    QCOMPARE(canvas->image().size(), QSize(side, side));
    QCOMPARE(canvas->image(), inside(finer.form).Picture1->image());
    // The box's edges and the image's size are rounded each for itself: either may reach a device pixel
    // farther than the other.
    const QImage shownThere = shownPixels(canvas);
    const QRect common = shownThere.rect().intersected(canvas->image().rect());
    QVERIFY(std::abs(shownThere.width() - side) <= 1 && std::abs(shownThere.height() - side) <= 1);
    QCOMPARE(shownThere.copy(common), rgb(canvas->image()).copy(common));
    // Grey glass at (-50, 50), white air at (-50, -50), on the screen.
    const auto devicePixel = [&](double user) {
        return static_cast<int>(std::floor((user + 100) / 200 * CanvasPixels * zoom * ratio));
    };
    QCOMPARE(shownThere.pixel(devicePixel(-50), devicePixel(50)), QColor(224, 224, 224).rgb());
    QCOMPARE(shownThere.pixel(devicePixel(-50), devicePixel(-50)), QColor(Qt::white).rgb());

    // The prism's frame, and the spectrum strip it reads its colours from.
    for (Form10 *form : {&zoomed.form, &finer.form}) {
        QTest::mouseClick(inside(*form).Command4, Qt::LeftButton);
        inside(*form).PrismFrame();
    }
    QCOMPARE(canvas->image(), inside(finer.form).Picture1->image());
    QCOMPARE(inside(zoomed.form).Picture2->image(), inside(finer.form).Picture2->image());
    const QImage strip = shownPixels(inside(zoomed.form).Picture2);
    const QRect stripCommon = strip.rect().intersected(inside(zoomed.form).Picture2->image().rect());
    QCOMPARE(strip.copy(stripCommon), rgb(inside(zoomed.form).Picture2->image()).copy(stripCommon));
}

void ZoomTest::pressLandsOnItsUserPoint_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("75 %, (50, 50)") << 75 << 50.0 << 50.0;
    QTest::newRow("90 %, (-30, 70)") << 90 << -30.0 << 70.0;
    QTest::newRow("125 %, (50, 50)") << 125 << 50.0 << 50.0;
    QTest::newRow("300 %, (-99, 12.5)") << 300 << -99.0 << 12.5;
}

void ZoomTest::pressLandsOnItsUserPoint()
{
    QFETCH(int, percent);
    QFETCH(double, x);
    QFETCH(double, y);
    ShownForm shown;
    Form10 &form = shown.form;
    zoomTo(form, percent);
    PictureBox *canvas = inside(form).Picture1;
    QSignalSpy pressed(canvas, &PictureBox::MouseDown);

    // The box's pixel that holds the point: 497 pixels to the 200 units at 100 %, the zoom's more zoomed.
    const double zoom = percent / 100.0;
    const auto boxPixel = [&](double user) {
        return static_cast<int>(std::floor((user + 100) / 200 * CanvasPixels * zoom));
    };
    const QPoint pixel(boxPixel(x), boxPixel(y));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, pixel);
    QCOMPARE(pressed.size(), 1);
    // The centre of that pixel, in user units.
    const auto reported = [&](int boxPixel) { return (boxPixel + 0.5) / zoom / CanvasPixels * 200 - 100; };
    const double reportedX = pressed.first().at(2).toDouble();
    const double reportedY = pressed.first().at(3).toDouble();
    QVERIFY2(std::abs(reportedX - reported(pixel.x())) < 1e-4, qPrintable(QString::number(reportedX)));
    QVERIFY2(std::abs(reportedY - reported(pixel.y())) < 1e-4, qPrintable(QString::number(reportedY)));
    // Within one of the box's pixels of the point.
    const double pixelUnits = 200 / (CanvasPixels * zoom);
    QVERIFY(std::abs(reportedX - x) <= pixelUnits);
    QVERIFY(std::abs(reportedY - y) <= pixelUnits);
}

void ZoomTest::zoomIsKeptForTheNextStart()
{
    {
        ShownForm first;
        QCOMPARE(first.form.size(), QSize(993, 567));
        press(first.form, ZoomIn);
        press(first.form, ZoomIn);
        QCOMPARE(heard(first.form), QStringLiteral("Масштаб 150 %"));
    }
    // 993 × 567 at 150 %: 1489.5 rounded away from zero, 850.5 likewise.
    ShownForm next;
    QCOMPARE(next.form.size(), QSize(1490, 851));
    QCOMPARE(inside(next.form).Picture1->Zoom(), 1.5);
    QCOMPARE(inside(next.form).Text1->font().pointSizeF(), 18.0);
    // Back to 100 % is kept as well.
    press(next.form, ZoomReset);
    Form10 third;
    QCOMPARE(third.size(), QSize(993, 567));
    QCOMPARE(UserSettings::Zoom(), std::optional<int>(100));
}

// The picture and the copy at the canvas's size times the screen's ratio, the print at true size, at any zoom.
void ZoomTest::whatLeavesTheProgramIsNotZoomed()
{
    QTemporaryDir folder;
    ShownForm shown;
    Form10 &form = shown.form;
    start(form);
    clickCanvasAt(inside(form).Picture1, 30, -40);

    const auto copied = [&form] {
        inside(form).CopyDrawing();
        return rgb(QGuiApplication::clipboard()->image());
    };
    const auto saved = [&form, &folder](const QString &name) {
        const QString path = folder.filePath(name);
        return inside(form).SaveDrawingTo(path) ? rgb(QImage(path)) : QImage();
    };
    const QImage copyAt100 = copied();
    const QImage pictureAt100 = saved(QStringLiteral("at100.png"));
    const QImage printAt100 = printedPage(form, folder, QStringLiteral("at100"));
    const qreal ratio = form.devicePixelRatioF();
    const int side = static_cast<int>(std::lround(CanvasPixels * ratio));
    QCOMPARE(copyAt100.size(), QSize(side, side));
    QCOMPARE(copyAt100, rgb(inside(form).Picture1->image()));
    QVERIFY(!printAt100.isNull());

    for (const int percent : {250, 75}) {
        zoomTo(form, percent);
        QCOMPARE(inside(form).Picture1->Zoom(), percent / 100.0);
        QCOMPARE(copied(), copyAt100);
        QCOMPARE(saved(QStringLiteral("at%1.png").arg(percent)), pictureAt100);
        QCOMPARE(printedPage(form, folder, QStringLiteral("at%1").arg(percent)), printAt100);
    }
}

LUCHEGRAN_TEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
