// SPDX-License-Identifier: GPL-3.0-or-later
// The contrast mode, seen on the screen as a pupil at the back of the class sees it. Every scene of the canvas
// is photographed in both modes; in the contrast mode each drawn element's colour stands out at least 3 : 1
// from the ground it lies on (by the web's accessibility formula, worked here on the photograph alone) and is
// drawn with a pen of at least two pixels. Ctrl+Shift+K switches the mode and says so, the choice is kept for
// the next start, --contrast starts in it, and a copied drawing keeps the lab's own colours.
#include "TestSupport.h"
#include "main/StartUp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ContrastTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everySceneStandsOut_data();
    void everySceneStandsOut();
    void keySwitchesAndSaysIt();
    void choiceIsKeptForTheNextStart();
    void commandLineStartsInContrast();
    void copiedDrawingKeepsTheLabColours();
};

namespace {

QString colourName(QRgb colour)
{
    return QColor(colour).name();
}

// What the photograph of one scene shows: the weakest contrast of a drawn element with its ground, and the
// thinnest element's stroke, in device pixels.
struct Measured {
    double lowestContrast = 1e9;
    QString weakest;
    double thinnestStroke = 1e9;
    QString thinnest;
};

// Grounds are the colours that cover a twentieth of the canvas or more: the air, the glass, the back colour.
// Every other colour makes elements: pixels of that one colour joined edge or corner; those too small to be
// a line (a text's softened edge, the dot a text starts from) are left out. An element's ground is each
// ground colour it borders along a few pixels at least; its stroke is the middle, over its pixels, of the
// shorter of its horizontal and vertical runs of its colour through the pixel.
class Photograph {
public:
    Photograph(const QImage &photo, qreal ratio)
        : image_(photo.convertToFormat(QImage::Format_RGB32)), width_(image_.width()), height_(image_.height()),
          ratio_(ratio), horizontal_(pixelCount()), vertical_(pixelCount()), seen_(pixelCount(), false)
    {
        findGrounds();
        measureRuns();
    }

    Measured measure()
    {
        Measured measured;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (!seen_[index(x, y)] && !grounds_.contains(at(x, y)))
                    measureElement(QPoint(x, y), measured);
            }
        }
        return measured;
    }

private:
    [[nodiscard]] std::size_t pixelCount() const { return static_cast<std::size_t>(width_) * height_; }
    [[nodiscard]] std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    [[nodiscard]] QRgb at(int x, int y) const { return image_.pixel(x, y) | 0xff000000; }

    void findGrounds()
    {
        QHash<QRgb, int> counts;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                ++counts[at(x, y)];
        for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
            if (count.value() * 20 >= width_ * height_)
                grounds_ << count.key();
        }
    }

    // The length of the run of one colour each pixel lies in, along a line of length pixels.
    template <typename PixelOf, typename Store> static void runsAlong(int length, PixelOf pixelOf, Store store)
    {
        for (int from = 0; from < length;) {
            int end = from;
            while (end < length && pixelOf(end) == pixelOf(from))
                ++end;
            for (int i = from; i < end; ++i)
                store(i, end - from);
            from = end;
        }
    }

    void measureRuns()
    {
        for (int y = 0; y < height_; ++y) {
            runsAlong(
                width_, [&](int x) { return at(x, y); }, [&](int x, int run) { horizontal_[index(x, y)] = run; });
        }
        for (int x = 0; x < width_; ++x) {
            runsAlong(
                height_, [&](int y) { return at(x, y); }, [&](int y, int run) { vertical_[index(x, y)] = run; });
        }
    }

    // The element the pixel belongs to, and the ground colours along its edge with how many pixels of each.
    std::vector<QPoint> gather(QPoint start, QHash<QRgb, int> &bordering)
    {
        const QRgb colour = at(start.x(), start.y());
        std::vector<QPoint> element;
        std::deque<QPoint> open{start};
        seen_[index(start.x(), start.y())] = true;
        while (!open.empty()) {
            const QPoint p = open.front();
            open.pop_front();
            element.push_back(p);
            for (const QPoint step : {QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(-1, 0), QPoint(1, 0),
                                      QPoint(-1, 1), QPoint(0, 1), QPoint(1, 1)}) {
                const QPoint next = p + step;
                if (next.x() < 0 || next.y() < 0 || next.x() >= width_ || next.y() >= height_)
                    continue;
                const QRgb nextColour = at(next.x(), next.y());
                const bool alongAnEdge = step.x() == 0 || step.y() == 0;
                if (nextColour == colour && !seen_[index(next.x(), next.y())]) {
                    seen_[index(next.x(), next.y())] = true;
                    open.push_back(next);
                } else if (nextColour != colour && alongAnEdge && grounds_.contains(nextColour)) {
                    ++bordering[nextColour];
                }
            }
        }
        return element;
    }

    void measureElement(QPoint start, Measured &measured)
    {
        QHash<QRgb, int> bordering;
        const std::vector<QPoint> element = gather(start, bordering);
        if (element.size() < static_cast<std::size_t>(std::lround(20 * ratio_ * ratio_)))
            return;
        const QRgb colour = at(start.x(), start.y());
        const QString where = QStringLiteral("%1 element of %2 pixels from (%3, %4)")
                                  .arg(colourName(colour))
                                  .arg(element.size())
                                  .arg(start.x())
                                  .arg(start.y());
        const int leastBorder = static_cast<int>(std::lround(3 * ratio_));
        for (auto ground = bordering.cbegin(); ground != bordering.cend(); ++ground) {
            const double ratioToGround = contrast(colour, ground.key());
            if (ground.value() >= leastBorder && ratioToGround < measured.lowestContrast) {
                measured.lowestContrast = ratioToGround;
                measured.weakest = where + QStringLiteral(" on ") + colourName(ground.key());
            }
        }
        std::vector<int> strokes;
        strokes.reserve(element.size());
        for (const QPoint &p : element)
            strokes.push_back(std::min(horizontal_[index(p.x(), p.y())], vertical_[index(p.x(), p.y())]));
        const auto middle = strokes.begin() + static_cast<std::ptrdiff_t>(strokes.size() / 2);
        std::nth_element(strokes.begin(), middle, strokes.end());
        if (*middle < measured.thinnestStroke) {
            measured.thinnestStroke = *middle;
            measured.thinnest = where;
        }
    }

    QImage image_;
    int width_;
    int height_;
    qreal ratio_;
    QList<QRgb> grounds_;
    std::vector<int> horizontal_;
    std::vector<int> vertical_;
    std::vector<bool> seen_;
};

QImage photographOf(PictureBox *canvas)
{
    return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void switchContrast(Form10 &form)
{
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
}

bool inContrast(Form10 &form)
{
    return inside(form).Picture1->ChosenColours() == ContrastPalette();
}

void start(Form10 &form, const QString &radius, const QString &upper, const QString &lower)
{
    Form10Probe window = inside(form);
    window.Text1->setPlainText(radius);
    window.Text2->setText(upper);
    window.Text3->setText(lower);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
}

// A prism frame on its own: the animation started, and the frame of step L drawn once over the first.
void prismFrame(Form10 &form, int step)
{
    Form10Probe window = inside(form);
    window.Command4_Click();
    window.prismTimer.stop();
    if (step > 2) {
        window.lab.LoopIndex = step - 1;
        window.PrismFrame();
        window.prismTimer.stop();
    }
}

using SceneRecipe = std::function<void(Form10 &)>;

// The lowest figures over every run of the test, printed at its end.
double lowestInContrast = 1e9;
double lowestInLabColours = 1e9;

} // namespace

Q_DECLARE_METATYPE(SceneRecipe)

void ContrastTest::init()
{
    QSettings(QStringLiteral("luchegran"), QStringLiteral("luchegran")).clear();
}

void ContrastTest::everySceneStandsOut_data()
{
    QTest::addColumn<SceneRecipe>("scene");
    QTest::addColumn<bool>("contrastMode");
    const auto both = [](const char *name, const SceneRecipe &scene) {
        QTest::newRow((QByteArray(name) + ", lab colours").constData()) << scene << false;
        QTest::newRow((QByteArray(name) + ", contrast").constData()) << scene << true;
    };
    both("the construction", [](Form10 &form) { start(form, "60", "50", "34"); });
    both("the radius step", [](Form10 &form) { pressEnter(inside(form).Text1); });
    both("all three Enter steps", [](Form10 &form) {
        pressEnter(inside(form).Text1);
        pressEnter(inside(form).Text2);
        pressEnter(inside(form).Text3);
    });
    both("rays refracted over the construction", [](Form10 &form) {
        start(form, "60", "50", "34");
        clickCanvasAt(inside(form).Picture1, 30, -40);
        clickCanvasAt(inside(form).Picture1, -30, -60);
    });
    // 90 · n is beyond the radius of about 90.6 for every n from 1.10 on.
    both("a ray totally reflected in the glass", [](Form10 &form) {
        start(form, "60", "50", "34");
        clickCanvasAt(inside(form).Picture1, 90, 10);
        clickCanvasAt(inside(form).Picture1, -90, 10);
    });
    both("the chart", [](Form10 &form) {
        start(form, "60", "50", "34");
        start(form, "60", "45", "30");
        QTest::mouseClick(inside(form).Command5, Qt::LeftButton);
    });
    both("the graph", [](Form10 &form) {
        start(form, "60", "50", "34");
        start(form, "60", "40", "27");
        QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    });
    // The prism's ground stays until Start: what is drawn on it after the animation stands out too.
    both("the axes after the prism is stopped", [](Form10 &form) {
        prismFrame(form, 2);
        QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
    });
    both("the graph and a press on the prism's ground", [](Form10 &form) {
        start(form, "60", "50", "34");
        start(form, "60", "40", "27");
        prismFrame(form, 2);
        QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    });
    both("a press on the prism's ground", [](Form10 &form) {
        prismFrame(form, 2);
        QTest::mouseClick(inside(form).Command2, Qt::LeftButton);
        clickCanvasAt(inside(form).Picture1, 30, -40);
    });
    // Red, yellow, blue-green, blue, violet and magenta rays.
    for (const int step : {2, 100, 200, 250, 300, 349}) {
        both(qPrintable(QStringLiteral("the prism frame of step %1").arg(step)),
             [step](Form10 &form) { prismFrame(form, step); });
    }
}

void ContrastTest::everySceneStandsOut()
{
    QFETCH(SceneRecipe, scene);
    QFETCH(bool, contrastMode);
    ShownForm shown;
    if (contrastMode)
        switchContrast(shown.form);
    QCOMPARE(inContrast(shown.form), contrastMode);
    scene(shown.form);
    QCoreApplication::processEvents();
    PictureBox *canvas = inside(shown.form).Picture1;
    const qreal ratio = canvas->devicePixelRatioF();
    const Measured measured = Photograph(photographOf(canvas), ratio).measure();
    QVERIFY2(measured.lowestContrast < 1e9, "no drawn element found");
    double &lowest = contrastMode ? lowestInContrast : lowestInLabColours;
    lowest = std::min(lowest, measured.lowestContrast);
    qInfo("lowest contrast %.2f : 1 (%s), thinnest stroke %.0f device pixels (%s)", measured.lowestContrast,
          qPrintable(measured.weakest), measured.thinnestStroke, qPrintable(measured.thinnest));
    if (!contrastMode)
        return;
    QVERIFY2(measured.lowestContrast >= 3, qPrintable(measured.weakest));
    const auto leastStroke = static_cast<double>(std::lround(2 * ratio));
    QVERIFY2(measured.thinnestStroke >= leastStroke, qPrintable(measured.thinnest));
}

// A screen reader hears each switch; the drawing shown is drawn again in the new colours.
void ContrastTest::keySwitchesAndSaysIt()
{
    ShownForm shown;
    Form10Probe window = inside(shown.form);
    start(shown.form, "60", "50", "34");
    QCoreApplication::processEvents();
    // The glass at (-50, 50), under the construction's left side.
    QCOMPARE(window.Picture1->PixelColorAt(-50, 50), qRgb(224, 224, 224));

    switchContrast(shown.form);
    QVERIFY(inContrast(shown.form));
    QCOMPARE(window.CommandNotice->accessibleName(), QStringLiteral("Контрастный режим включён"));
    const QRgb glass = window.Picture1->PixelColorAt(-50, 50);
    QVERIFY2(contrast(glass, window.Picture1->PixelColorAt(-50, -50)) >= 3, qPrintable(colourName(glass)));
    QCOMPARE(window.Text4->toPlainText(), QStringLiteral("n=  1.48"));

    switchContrast(shown.form);
    QVERIFY(!inContrast(shown.form));
    QCOMPARE(window.CommandNotice->accessibleName(), QStringLiteral("Контрастный режим выключен"));
    QCOMPARE(window.Picture1->PixelColorAt(-50, 50), qRgb(224, 224, 224));
}

void ContrastTest::choiceIsKeptForTheNextStart()
{
    {
        ShownForm first;
        QVERIFY(!inContrast(first.form));
        switchContrast(first.form);
    }
    {
        ShownForm second;
        QVERIFY(inContrast(second.form));
        switchContrast(second.form);
    }
    ShownForm third;
    QVERIFY(!inContrast(third.form));
}

void ContrastTest::commandLineStartsInContrast()
{
    QByteArray program("luchegran");
    QByteArray option("--contrast");
    std::array<char *, 3> arguments{program.data(), option.data(), nullptr};
    QCOMPARE(StartUp::answerCommandLine(2, arguments.data()), std::nullopt);
    ShownForm shown;
    QVERIFY(inContrast(shown.form));
    // Switched off by the key, the next start is in the lab's colours again.
    switchContrast(shown.form);
    ShownForm next;
    QVERIFY(!inContrast(next.form));
}

// The copy is the drawing the lab's colours make, pixel for pixel, whichever mode the window shows.
void ContrastTest::copiedDrawingKeepsTheLabColours()
{
    ShownForm lab;
    start(lab.form, "60", "50", "34");
    clickCanvasAt(inside(lab.form).Picture1, 30, -40);
    const QImage labColours = inside(lab.form).Picture1->image().convertToFormat(QImage::Format_RGB32);

    ShownForm contrasting;
    switchContrast(contrasting.form);
    start(contrasting.form, "60", "50", "34");
    clickCanvasAt(inside(contrasting.form).Picture1, 30, -40);
    QVERIFY(inside(contrasting.form).Picture1->image() != inside(lab.form).Picture1->image());
    inside(contrasting.form).CopyDrawing();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), labColours);
}

int main(int argc, char *argv[])
{
    QtCompat::scaleLikeQt6();
    StartWithNoSettings();
    QApplication application(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ContrastTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int failed = QTest::qExec(&test, argc, argv);
    std::printf("Lowest contrast of a drawn element: %.2f : 1 in the contrast mode, %.2f : 1 in the lab's colours\n",
                lowestInContrast, lowestInLabColours);
    return failed;
}

#include "tst_contrast.moc"
