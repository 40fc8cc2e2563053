// SPDX-License-Identifier: GPL-3.0-or-later
#include "StripColours.h"
#include "TestSupport.h"

#include "common/Colours.h"
#include "controls/PictureBox.h"
#include "demos/PrismRay.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Colour;

namespace {

// Device pixels as fractions of the canvas's device size, so that each row draws the same figure at every ratio.
struct Segment {
    QPointF from;
    QPointF to;
    QRgb colour = Black;
};
using Segments = QList<Segment>;

// Whether the screen shows the canvas's image where the two overlap.
bool screenShowsImage(PictureBox &box);

} // namespace

Q_DECLARE_METATYPE(Segments)

// A canvas of the main picture's size in the measurement scale: x from -100 at the left to 100 at the right,
// y from -100 at the top to 100 at the bottom.
class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void scaleMapsBothDirections_data();
    void scaleMapsBothDirections();
    void currentPointFollowsEachOperation();
    void fillBoxCoversBothCorners();
    void linesAndDotsAreExact();
    void penWidthWidensDotsAndLines();
    void linesAreThePaintersOwn_data();
    void linesAreThePaintersOwn();
    void aLineShowsOnlyThePixelsItChanged();
    void circleOutline();
    void printTextMovesToTheNextLine();
    void farOutsideIsClippedWithoutHarm_data();
    void farOutsideIsClippedWithoutHarm();
    void setScaleKeepsEarlierDrawing();
    void backColorErases();
    void pressReportsUserUnits();
    void frameNumbers_data();
    void frameNumbers();
    void mediaLabels_data();
    void mediaLabels();
    void pressedPixelsCentre_data();
    void pressedPixelsCentre();
    void stripFillsItsBox_data();
    void stripFillsItsBox();
    void prismRayColourAtEveryRatio_data();
    void prismRayColourAtEveryRatio();
    void screenShowsTheImageAfterEachOperation();
    void blankCanvasShowsItsBackColour();
    void pictureKeepsThePixelBeyondTheEdge();

private:
    std::unique_ptr<PictureBox> canvas;
};

void CanvasTest::init()
{
    canvas = std::make_unique<PictureBox>(QSize(497, 497), nullptr);
    canvas->SetScale(-100, -100, 100, 100);
}

void CanvasTest::scaleMapsBothDirections_data()
{
    QTest::addColumn<QRectF>("scale"); // x1, y1 as the top-left, x2, y2 as the bottom-right corner
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPoint>("pixel");

    QTest::newRow("y down: top-left quarter")
        << QRectF(QPointF(-100, -100), QPointF(100, 100)) << QPointF(-50, -50) << QPoint(124, 124);
    QTest::newRow("y down: bottom-right quarter")
        << QRectF(QPointF(-100, -100), QPointF(100, 100)) << QPointF(50, 50) << QPoint(372, 372);
    QTest::newRow("y down: centre") << QRectF(QPointF(-100, -100), QPointF(100, 100)) << QPointF(0, 0)
                                    << QPoint(248, 248);
    QTest::newRow("y up: near the top") << QRectF(QPointF(0, 100), QPointF(100, 0)) << QPointF(10, 90)
                                        << QPoint(49, 49);
    QTest::newRow("chart: run row 1") << QRectF(QPointF(0, 0), QPointF(5, 40)) << QPointF(1.48, 4.5) << QPoint(147, 55);
}

void CanvasTest::scaleMapsBothDirections()
{
    QFETCH(QRectF, scale);
    QFETCH(QPointF, point);
    QFETCH(QPoint, pixel);
    // The pixels named are those of ratio 1, whatever the screen's.
    Canvas atRatioOne(QSize(497, 497), 1);
    // QRectF normalises nothing here: topLeft and bottomRight are the corners as given.
    atRatioOne.SetScale(scale.left(), scale.top(), scale.right(), scale.bottom());
    atRatioOne.PlotAt(point.x(), point.y(), Red);
    QCOMPARE(atRatioOne.image().pixel(pixel), Red);
    QCOMPARE(atRatioOne.PixelColorAt(point.x(), point.y()), Red);
    QCOMPARE(atRatioOne.image().pixel(pixel + QPoint(1, 1)), White);
}

void CanvasTest::currentPointFollowsEachOperation()
{
    const auto at = [this](double x, double y) {
        return fuzzyEqual(canvas->CurrentX(), x) && fuzzyEqual(canvas->CurrentY(), y);
    };
    canvas->PlotAt(10, 20, Black);
    QVERIFY(at(10, 20));
    canvas->PlotBy(3, -5, White);
    QVERIFY(at(13, 15));
    canvas->LineBy(-13, 0, Red);
    QVERIFY(at(0, 15));
    canvas->FillBoxBy(20, 10, Green);
    QVERIFY(at(20, 25));
    canvas->SetScale(0, 0, 5, 40);
    QVERIFY(at(20, 25)); // a new scale does not move the point
}

void CanvasTest::fillBoxCoversBothCorners()
{
    canvas->PlotAt(-50, 0, Black);
    canvas->FillBoxBy(100, 50, LightGrey);
    QCOMPARE(canvas->PixelColorAt(-50, 0), LightGrey); // the corner the box starts from
    QCOMPARE(canvas->PixelColorAt(50, 50), LightGrey); // the far corner
    QCOMPARE(canvas->PixelColorAt(0, 25), LightGrey);
    QCOMPARE(canvas->PixelColorAt(-51, 25), White);
    QCOMPARE(canvas->PixelColorAt(51, 25), White);
    QCOMPARE(canvas->PixelColorAt(0, -1), White);
    QCOMPARE(canvas->PixelColorAt(0, 51), White);

    // Negative steps run up and to the left.
    canvas->PlotAt(0, 0, Black);
    canvas->FillBoxBy(-20, -20, Green);
    QCOMPARE(canvas->PixelColorAt(-10, -10), Green);
    QCOMPARE(canvas->PixelColorAt(10, -10), White);
}

void CanvasTest::linesAndDotsAreExact()
{
    canvas->PlotAt(-100, 0, Black);
    canvas->LineBy(200, 0, Cyan);
    for (const double x : {-100.0, -50.0, 0.0, 37.3, 99.9})
        QCOMPARE(canvas->PixelColorAt(x, 0), Cyan);
    QCOMPARE(canvas->PixelColorAt(0, 1), White);

    canvas->PlotAt(0, -100, Black);
    canvas->LineBy(0, 200, Red);
    for (const double y : {-100.0, -33.17, 49.44, 99.9})
        QCOMPARE(canvas->PixelColorAt(0, y), Red);

    // A diagonal passes through the pixels of its points.
    canvas->PlotAt(0, 0, Black);
    canvas->LineBy(80, 80, Green);
    for (const double t : {10.0, 40.0, 79.0})
        QCOMPARE(canvas->PixelColorAt(t, t), Green);

    // A dot in the back colour is painted like any other.
    canvas->PlotAt(-50, -50, Black);
    canvas->PlotAt(-50, -50, White);
    QCOMPARE(canvas->PixelColorAt(-50, -50), White);
}

void CanvasTest::penWidthWidensDotsAndLines()
{
    const double pixel = 200.0 / 497;
    canvas->SetPenWidth(3);
    QCOMPARE(canvas->PenWidth(), 3);
    canvas->PlotAt(-50, -50, Red);
    QCOMPARE(canvas->PixelColorAt(-50 - pixel, -50 + pixel), Red);
    QCOMPARE(canvas->PixelColorAt(-50 + 2.5 * pixel, -50), White);

    canvas->PlotAt(-100, 50, Black);
    canvas->LineBy(200, 0, Cyan);
    QCOMPARE(canvas->PixelColorAt(0, 50 - pixel), Cyan);
    QCOMPARE(canvas->PixelColorAt(0, 50 + pixel), Cyan);
    QCOMPARE(canvas->PixelColorAt(0, 50 + 3 * pixel), White);
}

void CanvasTest::linesAreThePaintersOwn_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<Segments>("segments");

    // Long lines (more rows than the painter fills in one go), every slant, lines over lines of other colours,
    // and a line drawn again over the lines that crossed it.
    const Segments figure{
        {{0.1, 0.5}, {0.9, 0.5}, Cyan},   {{0.5, 0.05}, {0.5, 0.95}, Red},   {{0.1, 0.1}, {0.9, 0.9}, Green},
        {{0.2, 0.8}, {0.9, 0.65}, Black}, {{0.3, 0.95}, {0.38, 0.1}, Cyan},  {{0.1, 0.5}, {0.9, 0.5}, Red},
        {{0.5, 0.05}, {0.5, 0.95}, Red},  {{0.6, 0.2}, {0.61, 0.21}, Green},
    };
    QTest::newRow("pen 1") << 1 << figure;
    QTest::newRow("pen 2") << 2 << figure;
    QTest::newRow("pen 3, as the prism's") << 3 << figure;
}

// A line changes exactly the pixels the painter fills for it, with round ends, a pen of whole device pixels
// (the width in logical pixels times the ratio, rounded) and no antialiasing, whatever was drawn before.
void CanvasTest::linesAreThePaintersOwn()
{
    QFETCH(int, penWidth);
    QFETCH(Segments, segments);

    const QSize size = canvas->deviceRect().size();
    const auto devicePixel = [&size](QPointF fraction) {
        return QPointF(std::floor(fraction.x() * size.width()) + 0.5, std::floor(fraction.y() * size.height()) + 0.5);
    };
    QImage painted(size, QImage::Format_RGB32);
    painted.fill(White);
    QPainter painter(&painted);
    const int penPixels = std::max(1, static_cast<int>(std::lround(penWidth * canvas->DevicePixelRatio())));

    canvas->SetPenWidth(penWidth);
    for (const Segment &segment : segments) {
        const QPointF from = devicePixel(segment.from);
        const QPointF to = devicePixel(segment.to);
        const QPointF userFrom = canvas->Scale().toUser(from);
        const QPointF userTo = canvas->Scale().toUser(to);
        canvas->MoveTo(userFrom.x(), userFrom.y());
        canvas->LineBy(userTo.x() - userFrom.x(), userTo.y() - userFrom.y(), segment.colour);
        painter.setPen(QPen(QColor(segment.colour), penPixels, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QLineF(from, to));
    }
    painter.end();
    QCOMPARE(canvas->image(), painted);
}

// The screen is told of a line's changed pixels only, and of none when the line changed none: an animation
// that draws the same outline every frame shows only what moved.
void CanvasTest::aLineShowsOnlyThePixelsItChanged()
{
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    struct PaintWatch : QObject {
        QList<QRegion> painted;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted.append(static_cast<QPaintEvent *>(event)->region());
            return QObject::eventFilter(watched, event);
        }
    } watch;
    canvas->installEventFilter(&watch);
    const auto areaOf = [](const QRegion &region) {
        int area = 0;
        for (const QRect &part : region)
            area += part.width() * part.height();
        return area;
    };

    // A slanting line from (-80, -80) to (80, 80): 320 logical pixels square.
    const auto drawDiagonal = [this] {
        canvas->PlotAt(-80, -80, Green);
        canvas->LineBy(160, 160, Green);
        QCoreApplication::processEvents();
    };
    drawDiagonal();
    QCOMPARE(watch.painted.size(), 1);
    const int square = 320 * 320;
    QVERIFY2(areaOf(watch.painted.first()) < square / 4, qPrintable(QString::number(areaOf(watch.painted.first()))));
    QVERIFY(screenShowsImage(*canvas));

    watch.painted.clear();
    drawDiagonal();
    QCOMPARE(watch.painted.size(), 0);
    QVERIFY(screenShowsImage(*canvas));
}

void CanvasTest::circleOutline()
{
    canvas->DrawCircle(0, 0, 60, Black);
    for (const QPointF &onAxis : {QPointF(60, 0), QPointF(-60, 0), QPointF(0, 60), QPointF(0, -60)})
        QCOMPARE(canvas->PixelColorAt(onAxis.x(), onAxis.y()), Black);
    // Off the axes the outline passes within a pixel of the exact points.
    const auto blackNear = [this](double x, double y) {
        const QPoint centre = canvas->Scale().toPixel(x, y).toPoint();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (canvas->image().pixel(centre + QPoint(dx, dy)) == Black)
                    return true;
        return false;
    };
    QVERIFY(blackNear(50, -33.166));
    QVERIFY(blackNear(-34, 49.437));
    QCOMPARE(canvas->PixelColorAt(0, 0), White);
    QCOMPARE(canvas->PixelColorAt(40, 0), White);
    QCOMPARE(canvas->PixelColorAt(70, 0), White);

    // The outline is closed: every row the circle spans (120 of 200 units, 298 of 497 logical pixels) has
    // its two crossings.
    const QImage image = canvas->image();
    int rowsCrossed = 0;
    for (int row = 0; row < image.height(); ++row) {
        int blackPixels = 0;
        for (int column = 0; column < image.width(); ++column)
            blackPixels += image.pixel(column, row) == Black ? 1 : 0;
        rowsCrossed += blackPixels >= 2 ? 1 : 0;
    }
    QVERIFY(rowsCrossed >= 297 * canvas->DevicePixelRatio());
}

void CanvasTest::printTextMovesToTheNextLine()
{
    canvas->PlotAt(-90, -90, White);
    canvas->PrintText(QStringLiteral("Воздух"));
    const double lineHeight = canvas->CurrentY() - -90;
    // One line of the 11-pixel face, ascent and descent and the gap between lines: 12 to 14 logical pixels
    // of the 497 that span the 200 units.
    const double linePixels = lineHeight * 497 / 200;
    QVERIFY2(linePixels >= 12 && linePixels <= 14, qPrintable(QString::number(linePixels)));
    QCOMPARE(canvas->CurrentX(), -90.0);

    // Black ink lies right of and below the point where the text starts, and nowhere above it.
    const auto inkIn = [this](double x1, double y1, double x2, double y2) {
        const QPointF a = canvas->Scale().toPixel(x1, y1);
        const QPointF b = canvas->Scale().toPixel(x2, y2);
        int ink = 0;
        for (int y = int(a.y()); y <= int(b.y()); ++y)
            for (int x = int(a.x()); x <= int(b.x()); ++x)
                ink += qGray(canvas->image().pixel(x, y)) < 128 ? 1 : 0;
        return ink;
    };
    QVERIFY(inkIn(-90, -90, -70, -90 + lineHeight) > 20);
    QVERIFY(inkIn(-90, -100, -70, -90.5) == 0);

    // The number forms: the printed number and a blank, then the text on the same line.
    canvas->PrintText(1.48);
    QVERIFY(fuzzyEqual(canvas->CurrentY(), -90 + 2 * lineHeight));
    canvas->PrintText(1.48, QStringLiteral("ср."));
    QVERIFY(fuzzyEqual(canvas->CurrentY(), -90 + 3 * lineHeight));

    // With y growing upward the next line lies at smaller y.
    canvas->SetScale(-100, 100, 100, -100);
    canvas->PlotAt(0, 0, White);
    canvas->PrintText(QStringLiteral("A"));
    QVERIFY(canvas->CurrentY() < 0);
}

void CanvasTest::farOutsideIsClippedWithoutHarm_data()
{
    QTest::addColumn<double>("far");
    QTest::newRow("beyond the edge") << 150.0;
    QTest::newRow("single-precision limit") << double(std::numeric_limits<float>::max());
    QTest::newRow("double-precision range") << 1e300;
}

void CanvasTest::farOutsideIsClippedWithoutHarm()
{
    QFETCH(double, far);
    canvas->SetPenWidth(2);
    canvas->PlotAt(0, 0, Black);
    canvas->LineBy(far, far, Cyan);
    QCOMPARE(canvas->PixelColorAt(50, 50), Cyan); // the visible part of the line is there
    QCOMPARE(canvas->PixelColorAt(-50, 50), White);

    canvas->PlotAt(-far, -far, Red);
    canvas->FillBoxBy(far, 2 * far, Green); // from far top-left to far bottom, x up to 0
    QCOMPARE(canvas->PixelColorAt(-50, 50), Green);
    QCOMPARE(canvas->PixelColorAt(50, 50), Cyan);

    canvas->DrawCircle(0, 0, far, Black);
    canvas->DrawCircle(far, far, 10, Black);
    canvas->PlotAt(far, -far, White);
    canvas->PrintText(QStringLiteral("далеко"));
    canvas->PlotAt(-90, 90, Black);
    canvas->LineBy(far, -far, Red);
    QCOMPARE(canvas->PixelColorAt(-80, 80), Red);
    QCOMPARE(canvas->PixelColorAt(far, far), canvas->BackColor());
}

void CanvasTest::setScaleKeepsEarlierDrawing()
{
    canvas->PlotAt(-50, -50, Black);
    canvas->FillBoxBy(10, 10, Red);
    canvas->SetScale(0, 0, 5, 40);
    QCOMPARE(canvas->PixelColorAt(1.35, 11), Red); // the same pixels in chart units
}

void CanvasTest::backColorErases()
{
    canvas->PlotAt(0, 0, Black);
    canvas->FillBoxBy(10, 10, Red);
    canvas->SetBackColor(LightGrey);
    QCOMPARE(canvas->PixelColorAt(5, 5), LightGrey);
    QCOMPARE(canvas->BackColor(), LightGrey);
    canvas->PlotAt(0, 0, Black);
    canvas->FillBoxBy(10, 10, Red);
    canvas->Clear();
    QCOMPARE(canvas->PixelColorAt(5, 5), LightGrey);
}

void CanvasTest::pressReportsUserUnits()
{
    qRegisterMetaType<Qt::MouseButton>();
    QSignalSpy presses(canvas.get(), &PictureBox::MouseDown);
    canvas->show();
    clickCanvasAt(canvas.get(), 0, 0, Qt::RightButton);
    clickCanvasAt(canvas.get(), 30, -40);
    QCOMPARE(presses.size(), 2);
    QCOMPARE(presses[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(presses[0][2].toFloat(), 0.0F); // the origin's pixel reports the origin itself
    QCOMPARE(presses[0][3].toFloat(), 0.0F);
    QVERIFY(std::abs(presses[1][2].toFloat() - 30) < 0.5F);
    QVERIFY(std::abs(presses[1][3].toFloat() + 40) < 0.5F);
    QCOMPARE(presses[1][2].userType(), int(QMetaType::Float));

    canvas->SetScale(0, 0, 5, 40);
    clickCanvasAt(canvas.get(), 2.5, 20);
    QVERIFY(std::abs(presses[2][2].toFloat() - 2.5F) < 0.02F);
    QVERIFY(std::abs(presses[2][3].toFloat() - 20) < 0.1F);
}

void CanvasTest::frameNumbers_data()
{
    QTest::addColumn<QPointF>("topLeft"); // where the number's text starts
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");

    // Under the boundary, 4 units left of each long tick, with the sign of x.
    QTest::newRow("boundary -50") << QPointF(-54, 2) << "-50 " << true;
    QTest::newRow("boundary -10") << QPointF(-14, 2) << "-10 " << true;
    QTest::newRow("boundary 0 at the origin") << QPointF(-4, 2) << " 0 " << true;
    QTest::newRow("boundary 30") << QPointF(26, 2) << " 30 " << true;
    QTest::newRow("boundary 90") << QPointF(86, 2) << " 90 " << true;
    QTest::newRow("boundary 30 has no minus") << QPointF(26, 2) << "-30 " << false;
    // Left of the normal, 2 units above each long tick, counting upward: positive above the boundary.
    QTest::newRow("normal 80, near the top") << QPointF(-10, -82) << " 80 " << true;
    QTest::newRow("normal 10") << QPointF(-10, -12) << " 10 " << true;
    QTest::newRow("normal -10") << QPointF(-10, 8) << "-10 " << true;
    QTest::newRow("normal -60") << QPointF(-10, 58) << "-60 " << true;
    QTest::newRow("normal above the boundary is not negative") << QPointF(-10, -12) << "-10 " << false;
    QTest::newRow("normal below the boundary is not positive") << QPointF(-10, 8) << " 10 " << false;
    // The origin carries the boundary's 0 only.
    QTest::newRow("no 0 left of the normal") << QPointF(-10, -2) << " 0 " << false;
}

// The bare frame that "Очистка" draws: every number stands on white, and the axes and ticks pass by.
void CanvasTest::frameNumbers()
{
    QFETCH(QPointF, topLeft);
    QFETCH(QString, text);
    QFETCH(bool, shown);

    ShownForm window;
    Form10 &form = window.form;
    QTest::mouseClick(inside(form).Command2, Qt::LeftButton);

    QCOMPARE(showsText(*inside(form).Picture1, topLeft.x(), topLeft.y(), text, White, {Black}), shown);
}

void CanvasTest::mediaLabels_data()
{
    QTest::addColumn<QStringList>("fields"); // radius, upper and lower leg; Start when both legs are given
    QTest::addColumn<QString>("upperLabel");
    QTest::addColumn<QRgb>("upperGround");
    QTest::addColumn<QString>("lowerLabel");
    QTest::addColumn<QRgb>("lowerGround");

    QTest::newRow("Enter in the radius field: glass below")
        << QStringList{"60"} << "Воздух" << White << "Стекло" << LightGrey;
    QTest::newRow("Start with the default fields 60, 50, 34: n = 1.48, glass below")
        << QStringList{"60", "50", "34"} << "Воздух" << White << "Стекло" << LightGrey;
    QTest::newRow("Start with 60, 20, 40: n = 0.5, glass above")
        << QStringList{"60", "20", "40"} << "Стекло" << LightGrey << "Воздух" << White;
}

// The medium labels near the outer left corners, (-90, -90) above and (-90, 90) below.
void CanvasTest::mediaLabels()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, upperLabel);
    QFETCH(QRgb, upperGround);
    QFETCH(QString, lowerLabel);
    QFETCH(QRgb, lowerGround);

    ShownForm shown;
    Form10 &form = shown.form;
    retype(inside(form).Text1, fields[0]);
    if (fields.size() == 1) {
        pressEnter(inside(form).Text1);
    } else {
        retype(inside(form).Text2, fields[1]);
        retype(inside(form).Text3, fields[2]);
        QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
    }

    const PictureBox &canvas = *inside(form).Picture1;
    QVERIFY(showsText(canvas, -90, -90, upperLabel, upperGround));
    QVERIFY(showsText(canvas, -90, 90, lowerLabel, lowerGround));
    QVERIFY(!showsText(canvas, -90, -90, lowerLabel, upperGround));
    QVERIFY(!showsText(canvas, -90, 90, upperLabel, lowerGround));
}

namespace {

const QList<qreal> Ratios{1, 1.25, 1.5, 2, 3};

QString ratioName(qreal ratio)
{
    return QStringLiteral("ratio %1").arg(ratio);
}

} // namespace

void CanvasTest::pressedPixelsCentre_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("logicalPixel");
    QTest::addColumn<QPointF>("user");

    // 497 pixels over 200 units: pixel i has its centre at -100 + (i + 0.5) · 200 / 497.
    for (const qreal ratio : Ratios) {
        const QString name = ratioName(ratio);
        QTest::addRow("%s: the origin's pixel", qPrintable(name)) << ratio << QPoint(248, 248) << QPointF(0, 0);
        QTest::addRow("%s: the top-left pixel", qPrintable(name))
            << ratio << QPoint(0, 0) << QPointF(-100 + 100.0 / 497, -100 + 100.0 / 497);
        QTest::addRow("%s: the bottom-right pixel", qPrintable(name))
            << ratio << QPoint(496, 496) << QPointF(100 - 100.0 / 497, 100 - 100.0 / 497);
        QTest::addRow("%s: 10 pixels right of the origin's", qPrintable(name))
            << ratio << QPoint(258, 248) << QPointF(2000.0 / 497, 0);
    }
}

// A press on a logical pixel reports its centre, the same at every ratio.
void CanvasTest::pressedPixelsCentre()
{
    QFETCH(qreal, ratio);
    QFETCH(QPoint, logicalPixel);
    QFETCH(QPointF, user);
    Canvas scaled(QSize(497, 497), ratio);
    scaled.SetScale(-100, -100, 100, 100);
    const QPointF reported = scaled.UserPointAt(logicalPixel);
    QVERIFY2(fuzzyEqual(reported.x(), user.x(), 1e-12) && fuzzyEqual(reported.y(), user.y(), 1e-12),
             qPrintable(QStringLiteral("(%1, %2)").arg(reported.x()).arg(reported.y())));
}

void CanvasTest::stripFillsItsBox_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("devicePixels");
    QTest::newRow("ratio 1") << 1.0 << QSize(497, 33);
    QTest::newRow("ratio 1.25") << 1.25 << QSize(621, 41);
    QTest::newRow("ratio 1.5") << 1.5 << QSize(746, 50);
    QTest::newRow("ratio 2") << 2.0 << QSize(994, 66);
    QTest::newRow("ratio 3") << 3.0 << QSize(1491, 99);
}

// The spectrum strip's box shows the strip's top-left 497 × 33 pixels at every ratio: each logical pixel
// keeps the strip's colour, and the strip reaches the box's right edge.
void CanvasTest::stripFillsItsBox()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, devicePixels);
    const QImage strip = QImage(QStringLiteral(":/assets/spectrum.png")).convertToFormat(QImage::Format_RGB32);
    Canvas box(QSize(497, 33), ratio);
    box.SetPicture(strip);
    box.SetScale(0, 0, 380, 100);
    QCOMPARE(box.image().size(), devicePixels);

    for (const int row : {0, 16, 32}) {
        const int deviceRow = static_cast<int>((row + 0.5) * ratio);
        for (int column = 0; column < 497; ++column) {
            const QRgb colour = strip.pixel(column, row);
            const int deviceColumn = static_cast<int>((column + 0.5) * ratio);
            QVERIFY2(box.image().pixel(deviceColumn, deviceRow) == colour,
                     qPrintable(QStringLiteral("column %1, row %2").arg(column).arg(row)));
            // Read at the centre of the logical pixel in the box's own units.
            QCOMPARE(box.PixelColorAt((column + 0.5) * 380 / 497, (row + 0.5) * 100 / 33), colour);
        }
        // The strip's red runs on to the right edge.
        QCOMPARE(QColor(box.image().pixel(devicePixels.width() - 1, deviceRow)), QColor(231, 27, 52));
    }
    for (const StripColour &fixed : StripColours) {
        QCOMPARE(QColor(box.image().pixel(static_cast<int>((fixed.column + 0.5) * ratio), 0)), fixed.colour);
    }
}

void CanvasTest::prismRayColourAtEveryRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : Ratios)
        QTest::addRow("%s", qPrintable(ratioName(ratio))) << ratio;
}

// The animation reads each step's colour off the strip: at every ratio the colour of the strip's pixel
// under the sample point, as at ratio 1.
void CanvasTest::prismRayColourAtEveryRatio()
{
    QFETCH(qreal, ratio);
    const QImage strip = QImage(QStringLiteral(":/assets/spectrum.png")).convertToFormat(QImage::Format_RGB32);
    Canvas box(QSize(497, 33), ratio);
    box.SetPicture(strip);
    box.SetScale(0, 0, 380, 100);
    for (int step = 2; step <= 349; ++step) {
        const PrismRay ray = prismRayFor(step);
        // 380 units over 497 columns, 100 units over 33 rows.
        const QPoint stripPixel(static_cast<int>(std::floor(ray.sampleX * 497 / 380)),
                                static_cast<int>(std::floor(ray.sampleY * 33 / 100)));
        QVERIFY2(box.PixelColorAt(ray.sampleX, ray.sampleY) == strip.pixel(stripPixel),
                 qPrintable(QStringLiteral("step %1").arg(step)));
    }
}

namespace {

// What the screen shows of a box on its own: its window's backing store, once the box has flushed what was
// drawn and the window has repainted the parts that changed. Without the focus, which a box alone in its
// window takes, and whose frame lies over the image.
QImage shownOnScreen(PictureBox &box)
{
    box.clearFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return box.screen()->grabWindow(box.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool screenShowsImage(PictureBox &box)
{
    const QImage screen = shownOnScreen(box);
    const QImage image = box.image();
    const QRect common = screen.rect().intersected(image.rect());
    return !common.isEmpty() && screen.copy(common) == image.copy(common);
}

} // namespace

// Whatever is drawn, the screen then shows the canvas's image, pixel for pixel, also at ratios where a
// device pixel is no whole logical pixel.
void CanvasTest::screenShowsTheImageAfterEachOperation()
{
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    QVERIFY(screenShowsImage(*canvas));

    const auto userAt = [this](double x, double y) { return canvas->Scale().toUser(QPointF(x + 0.5, y + 0.5)); };
    const QPointF dot = userAt(3, 3);
    canvas->PlotAt(dot.x(), dot.y(), Red);
    QVERIFY(screenShowsImage(*canvas));

    const QPointF lineStart = userAt(5, 7);
    canvas->PlotAt(lineStart.x(), lineStart.y(), Black);
    canvas->LineBy(37, 0, Cyan);
    QVERIFY(screenShowsImage(*canvas));

    const QPointF boxCorner = userAt(9, 11);
    canvas->PlotAt(boxCorner.x(), boxCorner.y(), Black);
    canvas->FillBoxBy(1, 1, Green);
    QVERIFY(screenShowsImage(*canvas));
}

// A canvas nothing has been drawn on yet shows its back colour, a changed one too, and the first drawing
// lands on it.
void CanvasTest::blankCanvasShowsItsBackColour()
{
    canvas->SetBackColor(LightGrey);
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    const QImage screen = shownOnScreen(*canvas);
    QImage lightGrey(screen.size(), QImage::Format_RGB32);
    lightGrey.setDevicePixelRatio(screen.devicePixelRatio());
    lightGrey.fill(LightGrey);
    QCOMPARE(screen, lightGrey);

    canvas->PlotAt(0, 0, Red);
    QVERIFY(screenShowsImage(*canvas));
    QCOMPARE(canvas->PixelColorAt(0, 0), Red);
    QCOMPARE(canvas->PixelColorAt(50, 50), LightGrey);
}

// Three logical pixels at 1.5 are five device pixels. The last one's centre, 4.5 device pixels in, lies on
// the picture's fourth column, just beyond the canvas's edge; the one before, 3.5 in, on its third.
void CanvasTest::pictureKeepsThePixelBeyondTheEdge()
{
    Canvas small(QSize(3, 3), 1.5);
    QImage picture(6, 6, QImage::Format_RGB32);
    picture.fill(Green);
    for (int y = 0; y < picture.height(); ++y)
        picture.setPixel(3, y, Red);
    small.SetPicture(picture);
    const QImage &image = small.image();
    QCOMPARE(image.size(), QSize(5, 5));
    QCOMPARE(image.pixel(4, 0) | 0xff000000U, Red);
    QCOMPARE(image.pixel(3, 0) | 0xff000000U, Green);
}

LUCHEGRAN_TEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
