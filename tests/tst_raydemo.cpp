// SPDX-License-Identifier: GPL-3.0-or-later
// The ray-path demonstration: a press on the main canvas draws the incident and the outgoing ray for a
// random n and fills the three fields.
#include "MeasurementChecks.h"
#include "common/Colours.h"
#include "common/NumberRules.h"
#include "demos/OutgoingRay.h"

#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

using namespace Colour;

class RayDemoTest : public QObject {
    Q_OBJECT
private slots:
    void outgoingRay_data();
    void outgoingRay();
    void press_data();
    void press();
    void pressThroughTheCanvas_data();
    void pressThroughTheCanvas();
    void outgoingRayReachesTheCircle_data();
    void outgoingRayReachesTheCircle();
    void pressesAddRays();
    void fieldsReadBackInEveryLocale_data();
    void fieldsReadBackInEveryLocale();
    void sameSequenceAfterEveryStart();
    void pressByTheKeyboard_data();
    void pressByTheKeyboard();
    void crossHairStaysOffTheCanvas();
    void arrowsMoveTheCrossHairTheWayTheyPoint_data();
    void arrowsMoveTheCrossHairTheWayTheyPoint();
};

namespace {

// A generator value that gives n: FloorHundredths(r) + 1.1.
constexpr float ForIndex150 = 0.405F;
constexpr float ForIndex125 = 0.155F;

// Keys pressed in turn, each a number of times: a key code, with Shift where it is shifted.
using KeySteps = QList<QPair<int, int>>;

void chooseIndex(Form10 &form, float r)
{
    inside(form).NextRandom = [r] { return r; };
}

// Broad rays, so that the middle of each is one sure pixel whatever the rounding of its ends.
void broadPen(Form10 &form)
{
    inside(form).Picture1->SetPenWidth(3);
}

} // namespace

void RayDemoTest::outgoingRay_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("refractedX");
    QTest::addColumn<double>("refractedY");

    QTest::newRow("air: bends towards the normal into the glass")
        << 30.0F << -40.0F << 1.5 << 50.0 << -20.0 << std::sqrt(2100.0);
    QTest::newRow("glass: bends away from the normal into the air")
        << 30.0F << 40.0F << 1.5 << 50.0 << -45.0 << -std::sqrt(475.0);
    QTest::newRow("glass: total reflection") << 40.0F << 30.0F << 1.5 << 50.0 << -40.0 << 30.0;
    QTest::newRow("glass: |x|·n equal to R reflects") << 40.0F << 30.0F << 1.25 << 50.0 << -40.0 << 30.0;
    QTest::newRow("glass, left of the normal") << -30.0F << 40.0F << 1.5 << 50.0 << 45.0 << -std::sqrt(475.0);
    QTest::newRow("straight below the origin goes straight up") << 0.0F << 50.0F << 1.5 << 50.0 << 0.0 << -50.0;
    QTest::newRow("straight above the origin goes straight down") << 0.0F << -50.0F << 1.5 << 50.0 << 0.0 << 50.0;
    QTest::newRow("on the boundary counts as air")
        << 40.0F << 0.0F << 1.5 << 40.0 << -40.0 / 1.5 << std::sqrt(1600.0 - 1600.0 / 2.25);
    QTest::newRow("the origin: zero length") << 0.0F << 0.0F << 2.09 << 0.0 << 0.0 << 0.0;
}

void RayDemoTest::outgoingRay()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(double, n);
    QFETCH(double, radius);
    QFETCH(double, refractedX);
    QFETCH(double, refractedY);

    const OutgoingRay ray = outgoingRayFor(x, y, n);
    QVERIFY2(fuzzyEqual(ray.clickRadius, radius), qPrintable(QString::number(ray.clickRadius)));
    QVERIFY2(fuzzyEqual(ray.refractedX, refractedX), qPrintable(QString::number(ray.refractedX)));
    QVERIFY2(fuzzyEqual(ray.refractedY, refractedY), qPrintable(QString::number(ray.refractedY)));
    // Whatever the case, the outgoing point stays on the circle.
    QVERIFY(fuzzyEqual(std::hypot(ray.refractedX, ray.refractedY), radius, 1e-6));
}

void RayDemoTest::press_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("refractedX");
    QTest::addColumn<double>("refractedY");
    QTest::addColumn<QRgb>("rayColour");
    QTest::addColumn<QString>("nText");
    QTest::addColumn<QStringList>("fields"); // Text1, Text2, Text3

    const QLocale c = QLocale::c();
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // Before a press with x = 0 the ray colour is green, to show that such a press keeps it.
    QTest::newRow("air, into the glass") << ForIndex150 << 30.0F << -40.0F << c << -20.0 << std::sqrt(2100.0) << Red
                                         << " 1.5" << QStringList{"50", "30", "-20"};
    QTest::newRow("glass, out into the air") << ForIndex150 << 30.0F << 40.0F << c << -45.0 << -std::sqrt(475.0) << Red
                                             << " 1.5" << QStringList{"50", "30", "-45"};
    QTest::newRow("glass, total reflection")
        << ForIndex150 << 40.0F << 30.0F << c << -40.0 << 30.0 << Red << " 1.5" << QStringList{"50", "40", "-40"};
    QTest::newRow("glass, |x|·n equal to R reflects")
        << ForIndex125 << 40.0F << 30.0F << c << -40.0 << 30.0 << Red << " 1.25" << QStringList{"50", "40", "-40"};
    QTest::newRow("straight below the origin keeps the colour")
        << ForIndex150 << 0.0F << 50.0F << c << 0.0 << -50.0 << Green << " 1.5" << QStringList{"50", "0", "0"};
    QTest::newRow("on the boundary counts as air")
        << ForIndex150 << 40.0F << 0.0F << c << -40.0 / 1.5 << std::sqrt(1600.0 - 1600.0 / 2.25) << Red << " 1.5"
        << QStringList{"40", "40", "-26.7"};
    QTest::newRow("left of the normal, cyan, tenths floored downwards")
        << ForIndex150 << -23.45F << -10.0F << c << 23.45 / 1.5 << std::sqrt(23.45 * 23.45 + 100 - 23.45 * 23.45 / 2.25)
        << Cyan << " 1.5" << QStringList{"25.4", "-23.5", "15.6"};
    QTest::newRow("Russian locale: decimal comma") << ForIndex150 << -23.45F << -10.0F << russian << 23.45 / 1.5
                                                   << std::sqrt(23.45 * 23.45 + 100 - 23.45 * 23.45 / 2.25) << Cyan
                                                   << " 1.5" << QStringList{"25,4", "-23,5", "15,6"};
    QTest::newRow("Russian locale: zero before the comma")
        << ForIndex150 << 0.5F << -0.5F << russian << -0.5 / 1.5 << std::sqrt(0.5 - 0.25 / 2.25) << Red << " 1.5"
        << QStringList{"0,7", "0,5", "-0,4"};
}

void RayDemoTest::press()
{
    QFETCH(float, r);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(QLocale, locale);
    QFETCH(double, refractedX);
    QFETCH(double, refractedY);
    QFETCH(QRgb, rayColour);
    QFETCH(QString, nText);
    QFETCH(QStringList, fields);

    const QLocale before;
    QLocale::setDefault(locale);
    const auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(before); });

    ShownForm shown;
    Form10 &form = shown.form;
    chooseIndex(form, r);
    broadPen(form);
    inside(form).lab.RayColor = Green;

    // The press as the canvas reports it, at exactly the user point.
    inside(form).Picture1_MouseDown(Qt::LeftButton, Qt::NoModifier, x, y);

    QCOMPARE(inside(form).lab.IndexN, nText.toDouble());
    QVERIFY(fuzzyEqual(inside(form).lab.ClickRadius, std::hypot(double(x), double(y))));
    QCOMPARE(inside(form).lab.Radius, inside(form).lab.ClickRadius);
    QVERIFY2(fuzzyEqual(inside(form).lab.RefractedX, refractedX, 1e-6),
             qPrintable(QString::number(inside(form).lab.RefractedX)));
    QVERIFY2(fuzzyEqual(inside(form).lab.RefractedY, refractedY, 1e-6),
             qPrintable(QString::number(inside(form).lab.RefractedY)));
    QCOMPARE(inside(form).lab.RayColor, rayColour);

    QCOMPARE(inside(form).Label6->text(), "Ход лучей для данного значения n=" + nText + " Нажмите Пуск");
    QCOMPARE(QStringList({textOf(inside(form).Text1), textOf(inside(form).Text2), textOf(inside(form).Text3)}), fields);

    const Canvas &canvas = *inside(form).Picture1;
    if (inside(form).lab.ClickRadius > 10) {
        // Incident ray halfway to the press, outgoing ray halfway to its end, both in the ray colour.
        QCOMPARE(canvas.PixelColorAt(x / 2.0, y / 2.0), rayColour);
        QCOMPARE(canvas.PixelColorAt(refractedX / 2, refractedY / 2), rayColour);
    }
}

void RayDemoTest::pressThroughTheCanvas_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QRectF>("scale"); // the user rectangle, top-left to bottom-right
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QStringList>("fields"); // Text1, Text2, Text3
    QTest::addColumn<bool>("outIntoTheAir");

    // The middle pixel of the canvas is the one point every scale reports exactly.
    QTest::newRow("left button at the origin of the default scale")
        << Qt::LeftButton << QRectF(QPointF(-100, -100), QPointF(100, 100)) << QPointF(0, 0)
        << QStringList{"0", "0", "0"} << false;
    QTest::newRow("right button in the chart's scale is a press in glass")
        << Qt::RightButton << QRectF(QPointF(0, 0), QPointF(5, 40)) << QPointF(2.5, 20)
        << QStringList{"20.1", "2.5", "-3.8"} << true;
    QTest::newRow("middle button in the prism's scale")
        << Qt::MiddleButton << QRectF(QPointF(-300, -300), QPointF(300, 300)) << QPointF(0, 0)
        << QStringList{"0", "0", "0"} << false;
}

void RayDemoTest::pressThroughTheCanvas()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QRectF, scale);
    QFETCH(QPointF, point);
    QFETCH(QStringList, fields);
    QFETCH(bool, outIntoTheAir);

    ShownForm shown;
    Form10 &form = shown.form;
    chooseIndex(form, ForIndex150);
    broadPen(form);
    inside(form).Picture1->SetScale(scale.left(), scale.top(), scale.right(), scale.bottom());

    clickCanvasAt(inside(form).Picture1, point.x(), point.y(), button);

    QCOMPARE(inside(form).lab.IndexN, 1.5);
    QVERIFY(fuzzyEqual(inside(form).lab.Radius, std::hypot(point.x(), point.y())));
    QCOMPARE(QStringList({textOf(inside(form).Text1), textOf(inside(form).Text2), textOf(inside(form).Text3)}), fields);
    QCOMPARE(inside(form).lab.RefractedY < 0, outIntoTheAir);
    if (point.x() > 0)
        QCOMPARE(inside(form).Picture1->PixelColorAt(point.x() / 2, point.y() / 2), Red);
}

void RayDemoTest::outgoingRayReachesTheCircle_data()
{
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("outgoingEnd");

    // n = 1.5 and presses 50 units from the origin.
    QTest::newRow("air: into the glass") << QPointF(30, -40) << QPointF(-20, std::sqrt(2100.0));
    QTest::newRow("glass: out into the air") << QPointF(30, 40) << QPointF(-45, -std::sqrt(475.0));
    QTest::newRow("glass: total reflection") << QPointF(40, 30) << QPointF(-40, 30);
}

// The outgoing ray runs from the origin all the way to the circle through the press, and no farther: near its
// end, where no other line of the picture passes, and just beyond.
void RayDemoTest::outgoingRayReachesTheCircle()
{
    QFETCH(QPointF, press);
    QFETCH(QPointF, outgoingEnd);

    ShownForm shown;
    Form10 &form = shown.form;
    chooseIndex(form, ForIndex150);
    broadPen(form);
    inside(form).Picture1_MouseDown(Qt::LeftButton, Qt::NoModifier, static_cast<float>(press.x()),
                                    static_cast<float>(press.y()));

    const Canvas &canvas = *inside(form).Picture1;
    const QPointF nearTheEnd = 0.92 * outgoingEnd;
    const QPointF beyondTheEnd = 1.1 * outgoingEnd;
    QCOMPARE(canvas.PixelColorAt(nearTheEnd.x(), nearTheEnd.y()), Red);
    QCOMPARE(canvas.PixelColorAt(beyondTheEnd.x(), beyondTheEnd.y()), White);
}

void RayDemoTest::pressesAddRays()
{
    ShownForm shown;
    Form10 &form = shown.form;
    chooseIndex(form, ForIndex150);
    broadPen(form);

    inside(form).Picture1_MouseDown(Qt::LeftButton, Qt::NoModifier, 30, -40);
    inside(form).Picture1_MouseDown(Qt::LeftButton, Qt::NoModifier, -60, -80);

    // The first press's red rays stay under the second press's cyan ones.
    QCOMPARE(inside(form).Picture1->PixelColorAt(15, -20), Red);
    QCOMPARE(inside(form).Picture1->PixelColorAt(-10, std::sqrt(2100.0) / 2), Red);
    QCOMPARE(inside(form).Picture1->PixelColorAt(-30, -40), Cyan);
    QCOMPARE(textOf(inside(form).Text2), "-60");
}

void RayDemoTest::fieldsReadBackInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("r");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QStringList>("fields");   // Text1, Text2, Text3 as written with a decimal point
    QTest::addColumn<QList<double>>("values"); // what each of them stands for
    QTest::addColumn<QString>("nText");

    struct Press {
        const char *name;
        float r;
        QPointF point;
        QStringList fields;
        QList<double> values;
        QString nText;
    };
    // Presses in air whose three fields are whole tenths and whose legs have the ratio n itself.
    const QList<Press> presses{
        {"negative upper leg", ForIndex150, {-22.5, -30}, {"37.5", "-22.5", "15"}, {37.5, -22.5, 15}, " 1.5"},
        {"zero before the point", ForIndex125, {0.5, -1.2}, {"1.3", "0.5", "-0.4"}, {1.3, 0.5, -0.4}, " 1.25"},
        {"tenths in every field", ForIndex125, {-3.5, -12}, {"12.5", "-3.5", "2.8"}, {12.5, -3.5, 2.8}, " 1.25"},
    };
    // The decimal separator each locale's users expect; a locale with another separator gets a point.
    const QList<std::pair<const char *, QChar>> locales{
        {"C", '.'},     {"ru_RU", ','}, {"de_CH", '.'}, {"sv_SE", ','},
        {"ar_EG", '.'}, {"fa_IR", '.'}, {"hi_IN", '.'}, {"bn_IN", '.'},
    };
    for (const auto &[locale, separator] : locales) {
        for (const Press &press : presses) {
            QStringList fields = press.fields;
            for (QString &field : fields)
                field.replace(QLatin1Char('.'), separator);
            QTest::addRow("%s, %s", locale, press.name)
                << QString::fromLatin1(locale) << press.r << press.point << fields << press.values << press.nText;
        }
    }
}

// Whatever the locale, the fields a press fills are numbers the Start run reads, and it finds the n named.
void RayDemoTest::fieldsReadBackInEveryLocale()
{
    QFETCH(QString, locale);
    QFETCH(float, r);
    QFETCH(QPointF, press);
    QFETCH(QStringList, fields);
    QFETCH(QList<double>, values);
    QFETCH(QString, nText);

    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(before); });

    ShownForm shown;
    Form10 &form = shown.form;
    chooseIndex(form, r);
    inside(form).Picture1_MouseDown(Qt::LeftButton, Qt::NoModifier, static_cast<float>(press.x()),
                                    static_cast<float>(press.y()));

    const QStringList written{textOf(inside(form).Text1), textOf(inside(form).Text2), textOf(inside(form).Text3)};
    QCOMPARE(written, fields);
    for (qsizetype i = 0; i < written.size(); ++i)
        QCOMPARE(ParseNumber(written[i]), values[i]);
    QCOMPARE(inside(form).Label6->text(), "Ход лучей для данного значения n=" + nText + " Нажмите Пуск");

    clickStart(form);
    QCOMPARE(inside(form).lab.RunCount, 1);
    QCOMPARE(textOf(inside(form).Text4), "n= " + nText);
    QCOMPARE(inside(form).lab.IndexN, nText.toDouble());
}

void RayDemoTest::sameSequenceAfterEveryStart()
{
    const auto indexSequence = [] {
        Form10 form;
        QList<double> indices;
        for (int press = 0; press < 20; ++press) {
            inside(form).Picture1_MouseDown(Qt::LeftButton, Qt::NoModifier, 30, -40);
            indices.append(inside(form).lab.IndexN);
        }
        return indices;
    };
    const QList<double> first = indexSequence();
    QCOMPARE(indexSequence(), first);

    for (const double n : first) {
        QVERIFY2(n >= 1.1 && n <= 2.09 + 1e-12, qPrintable(QString::number(n)));
        QVERIFY(fuzzyEqual(n * 100, std::round(n * 100)));
    }
    QVERIFY2(std::adjacent_find(first.begin(), first.end(), std::not_equal_to<>()) != first.end(),
             "every press gave the same n");
}

void RayDemoTest::pressByTheKeyboard_data()
{
    QTest::addColumn<KeySteps>("keys");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QStringList>("fields"); // Text1, Text2, Text3

    const auto shifted = [](Qt::Key key) { return int(key) | int(Qt::ShiftModifier); };
    // From the middle, (0, 0); n = 1.5. Up is toward the top of the canvas, where y is negative.
    QTest::newRow("Shift: steps of 10 into the air, Space")
        << KeySteps{{shifted(Qt::Key_Right), 3}, {shifted(Qt::Key_Up), 4}, {Qt::Key_Space, 1}} << QPointF(30, -40)
        << QStringList{"50", "30", "-20"};
    QTest::newRow("into the glass, Enter")
        << KeySteps{{shifted(Qt::Key_Right), 3}, {shifted(Qt::Key_Down), 4}, {Qt::Key_Return, 1}} << QPointF(30, 40)
        << QStringList{"50", "30", "-45"};
    // 38 · 1.5 = 57 reaches beyond R = √(38² + 30²) = √2344 = 48.41: total reflection, out at (38, 30).
    QTest::newRow("steps of 1 back, total reflection")
        << KeySteps{{shifted(Qt::Key_Left), 4}, {Qt::Key_Right, 2}, {shifted(Qt::Key_Down), 3}, {Qt::Key_Space, 1}}
        << QPointF(-38, 30) << QStringList{"48.4", "-38", "38"};
    // Twelve steps of 10 stop at the edge, x = 100; on the boundary the ray goes into the glass, -100 / 1.5.
    QTest::newRow("stopped at the edge") << KeySteps{{shifted(Qt::Key_Right), 12}, {Qt::Key_Enter, 1}}
                                         << QPointF(100, 0) << QStringList{"100", "100", "-66.7"};
}

// Arrow keys and Space on the focused canvas are the mouse press at the cross-hair: the same signal with the
// same user point, and the same fields filled.
void RayDemoTest::pressByTheKeyboard()
{
    QFETCH(KeySteps, keys);
    QFETCH(QPointF, point);
    QFETCH(QStringList, fields);

    ShownForm shown;
    Form10 &form = shown.form;
    chooseIndex(form, ForIndex150);
    broadPen(form);
    inside(form).Picture1->setFocus(Qt::TabFocusReason);
    QSignalSpy presses(inside(form).Picture1, &PictureBox::MouseDown);
    for (const auto &[key, times] : keys) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(inside(form).Picture1, static_cast<Qt::Key>(key & ~int(Qt::KeyboardModifierMask)),
                            Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
    }
    QCOMPARE(presses.size(), 1);
    QCOMPARE(presses.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(presses.at(0).at(2).toFloat(), static_cast<float>(point.x()));
    QCOMPARE(presses.at(0).at(3).toFloat(), static_cast<float>(point.y()));
    QCOMPARE(QStringList({textOf(inside(form).Text1), textOf(inside(form).Text2), textOf(inside(form).Text3)}), fields);
    QCOMPARE(inside(form).Label6->text(), QStringLiteral("Ход лучей для данного значения n= 1.5 Нажмите Пуск"));
    QCOMPARE(inside(form).Picture1->PixelColorAt(point.x() / 2, point.y() / 2), point.x() > 0 ? Red : Cyan);
}

// The cross-hair is drawn over the canvas on the screen only, while the canvas has the focus: never in its
// image, so never in a copy, a saved file or a print, which all start from it.
void RayDemoTest::crossHairStaysOffTheCanvas()
{
    ShownForm shown;
    Form10 &form = shown.form;
    PictureBox &canvas = *inside(form).Picture1;
    // Pixel for pixel of the screen, whatever ratio each image is marked with.
    const auto plain = [](const QImage &image) {
        QImage pixels = image.convertToFormat(QImage::Format_RGB32);
        pixels.setDevicePixelRatio(1);
        return pixels;
    };
    const auto onScreen = [&] { return plain(canvas.grab().toImage()); };
    const auto inImage = [&] { return plain(canvas.image()); };
    // The focus frame lies on the outermost pixels, four of the canvas's wide at the most; the cross-hair is
    // looked for inside them.
    const auto withinFrame = [&canvas](const QImage &image) {
        const int frame = static_cast<int>(std::ceil(4 * canvas.DevicePixelRatio()));
        return image.copy(image.rect().adjusted(frame, frame, -frame, -frame));
    };
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton); // the construction, for something under the cross-hair
    const QImage drawn = inImage();

    canvas.setFocus(Qt::TabFocusReason);
    QCOMPARE(withinFrame(onScreen()), withinFrame(drawn)); // focused, but no arrow key yet

    // Two steps up and left of the middle: the cross-hair stands at (-20, -20), where the canvas is white air.
    QTest::keyClick(&canvas, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&canvas, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&canvas, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&canvas, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(canvas.CrossHairShown());
    QCOMPARE(canvas.CrossHair(), QPointF(-20, -20));
    QCOMPARE(inImage(), drawn);
    QCOMPARE(canvas.PixelColorAt(-20, -20), White);
    const QImage withCross = onScreen();
    QVERIFY(withinFrame(withCross) != withinFrame(drawn));
    // Its left arm: black a few pixels left of the point, on the white air.
    const QPointF centre = canvas.Scale().toPixel(-20, -20);
    const QPoint point(static_cast<int>(std::floor(centre.x())), static_cast<int>(std::floor(centre.y())));
    const int armPixel = static_cast<int>(6 * canvas.DevicePixelRatio());
    QCOMPARE(withCross.pixel(point - QPoint(armPixel, 0)), qRgb(0, 0, 0));
    QCOMPARE(drawn.pixel(point - QPoint(armPixel, 0)), White);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawing.png"));
    QVERIFY(inside(form).SaveDrawingTo(path));
    QCOMPARE(plain(QImage(path)), drawn);

    // Without the focus the screen shows the image alone, frame and cross-hair gone.
    inside(form).Text1->setFocus(Qt::TabFocusReason);
    QVERIFY(!canvas.CrossHairShown());
    QCOMPARE(onScreen(), drawn);
    // Back again, it stands where it was left.
    canvas.setFocus(Qt::TabFocusReason);
    QCOMPARE(onScreen(), withCross);
}

void RayDemoTest::arrowsMoveTheCrossHairTheWayTheyPoint_data()
{
    QTest::addColumn<bool>("graph");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("onScreen"); // the way the cross-hair goes on the screen, in signs of x and y

    const std::initializer_list<std::pair<const char *, std::pair<Qt::Key, QPoint>>> keys = {
        {"Up", {Qt::Key_Up, QPoint(0, -1)}},
        {"Down", {Qt::Key_Down, QPoint(0, 1)}},
        {"Left", {Qt::Key_Left, QPoint(-1, 0)}},
        {"Right", {Qt::Key_Right, QPoint(1, 0)}}};
    // The construction's scale has y growing downward, the graph's upward.
    for (const auto &[name, key] : keys) {
        QTest::addRow("%s on the construction", name) << false << int(key.first) << key.second;
        QTest::addRow("%s on the graph", name) << true << int(key.first) << key.second;
    }
}

// Whichever way the scale's numbers grow, an arrow moves the cross-hair the way it points on the screen.
void RayDemoTest::arrowsMoveTheCrossHairTheWayTheyPoint()
{
    QFETCH(bool, graph);
    QFETCH(int, key);
    QFETCH(QPoint, onScreen);

    ShownForm shown;
    Form10 &form = shown.form;
    PictureBox &canvas = *inside(form).Picture1;
    clickStart(form);
    if (graph)
        QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    const UserRectangle scale = canvas.UserRect();
    QCOMPARE(scale.y2 < scale.y1, graph);
    canvas.setFocus(Qt::TabFocusReason);
    const QPointF before = canvas.Scale().toPixel(canvas.CrossHair().x(), canvas.CrossHair().y());

    QTest::keyClick(&canvas, static_cast<Qt::Key>(key), Qt::ShiftModifier);

    QVERIFY(canvas.CrossHairShown());
    const QPointF after = canvas.Scale().toPixel(canvas.CrossHair().x(), canvas.CrossHair().y());
    const auto sign = [](double value) { return value > 0.5 ? 1 : value < -0.5 ? -1 : 0; };
    QCOMPARE(QPoint(sign(after.x() - before.x()), sign(after.y() - before.y())), onScreen);
}

LUCHEGRAN_TEST_MAIN(RayDemoTest)
#include "tst_raydemo.moc"
