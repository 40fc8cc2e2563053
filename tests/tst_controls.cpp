// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own controls. A label keeps the size its text was fitted at until its text, font or size
// changes; after each change it looks exactly like a label made that way from the start. The speed bar's
// keys go the way its thumb moves, a coloured button's edge is its outermost pixels, and the controls a
// pupil reaches with Tab that Qt's style leaves unmarked show a focus frame, at every pixel ratio.
#include "TestSupport.h"
#include "common/Colours.h"
#include "controls/Controls.h"
#include "controls/PictureBox.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionSlider>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void labelFitsAgainAfterAChange_data();
    void labelFitsAgainAfterAChange();
    void labelDrawsAsDrawTextDoes_data();
    void labelDrawsAsDrawTextDoes();
    void speedBarKeysGoAsTheThumbMoves_data();
    void speedBarKeysGoAsTheThumbMoves();
    void buttonEdgeIsItsOutermostPixels_data();
    void buttonEdgeIsItsOutermostPixels();
    void focusFrameShowsOnlyWithTheFocus_data();
    void focusFrameShowsOnlyWithTheFocus();
    void canvasFocusFrameStaysThroughDrawing();
    void focusStandsOutAllRound_data();
    void focusStandsOutAllRound();
};

namespace {

struct LabelLook {
    QString text;
    double points = 12;
    QSize size{169, 61};
};

const QString Long = QStringLiteral("Введите радиус окружности в миллиметрах и нажмите Enter");
const QString Short = QStringLiteral("Результат");

QFont boldFont(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

std::unique_ptr<FittingLabel> makeLabel(const LabelLook &look)
{
    auto label = std::make_unique<FittingLabel>(look.text, nullptr);
    label->setFont(boldFont(look.points));
    label->resize(look.size);
    return label;
}

// Made that way, then changed to it.
void becomes(FittingLabel &label, const LabelLook &look)
{
    label.setText(look.text);
    label.setFont(boldFont(look.points));
    label.resize(look.size);
}

// What Qt's own drawText shows of a word-wrapped text in a widget of the label's size, look and font.
class DrawnText : public QWidget {
public:
    DrawnText(const FittingLabel &label, const QFont &font)
        : text_(label.text()), flags_(static_cast<int>(label.alignment()) | Qt::TextWordWrap), font_(font)
    {
        resize(label.size());
    }

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        QPainter painter(this);
        painter.setFont(font_);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), flags_, text_);
    }

private:
    QString text_;
    int flags_;
    QFont font_;
};

bool fitsAt(const FittingLabel &label, double points)
{
    QFont font = label.font();
    font.setPointSizeF(points);
    const QRect needed = QFontMetrics(font).boundingRect(
        label.rect(), static_cast<int>(label.alignment()) | Qt::TextWordWrap, label.text());
    return needed.height() <= label.height() && needed.width() <= label.width();
}

} // namespace

Q_DECLARE_METATYPE(LabelLook)

void ControlsTest::labelFitsAgainAfterAChange_data()
{
    QTest::addColumn<LabelLook>("before");
    QTest::addColumn<LabelLook>("after");

    const LabelLook longText{Long};
    QTest::newRow("long text made short") << longText << LabelLook{Short};
    QTest::newRow("short text made long") << LabelLook{Short} << longText;
    QTest::newRow("font made larger") << LabelLook{Short, 9} << LabelLook{Short, 13.5};
    QTest::newRow("font made smaller") << LabelLook{Long, 13.5} << LabelLook{Long, 8};
    QTest::newRow("made larger") << longText << LabelLook{Long, 12, QSize(250, 120)};
    QTest::newRow("made narrower") << LabelLook{Short} << LabelLook{Short, 12, QSize(60, 61)};
}

void ControlsTest::labelFitsAgainAfterAChange()
{
    QFETCH(LabelLook, before);
    QFETCH(LabelLook, after);

    const auto changed = makeLabel(before);
    const double fittedBefore = changed->shownPointSize();
    (void)changed->grab();
    becomes(*changed, after);
    const auto madeSo = makeLabel(after);

    // Each row changes the size the text is drawn at, so a label that kept its old fit would show.
    QVERIFY(madeSo->shownPointSize() != fittedBefore);
    QCOMPARE(changed->shownPointSize(), madeSo->shownPointSize());
    QCOMPARE(changed->grab().toImage(), madeSo->grab().toImage());
}

void ControlsTest::labelDrawsAsDrawTextDoes_data()
{
    QTest::addColumn<LabelLook>("look");
    QTest::addColumn<Qt::Alignment>("alignment");

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    QTest::newRow("one line") << LabelLook{Short} << left;
    QTest::newRow("one line, centred") << LabelLook{Short} << centred;
    QTest::newRow("wrapped, made smaller") << LabelLook{Long} << left;
    QTest::newRow("wrapped, centred") << LabelLook{Long, 12, QSize(250, 120)} << centred;
    QTest::newRow("a line break of its own")
        << LabelLook{QStringLiteral("Лучегран\nn = 1,50"), 13.5, QSize(160, 90)} << centred;
    QTest::newRow("cut off at the smallest size") << LabelLook{Long + u' ' + Long, 12, QSize(80, 25)} << left;
    QTest::newRow("a tab and a carriage return") << LabelLook{QStringLiteral("n\t= 1,50\rΔn = 0,02")} << left;
    QTest::newRow("no text") << LabelLook{QString()} << left;
}

// The label shows its text exactly as drawText does at the size it was fitted at, and that size is the
// largest half point at which Qt measures the text to fit.
void ControlsTest::labelDrawsAsDrawTextDoes()
{
    QFETCH(LabelLook, look);
    QFETCH(Qt::Alignment, alignment);

    const auto label = makeLabel(look);
    label->setAlignment(alignment);
    const double points = label->shownPointSize();
    QVERIFY(points == 7.5 || fitsAt(*label, points));
    if (points < look.points)
        QVERIFY(!fitsAt(*label, points + 0.5));

    QFont font = label->font();
    font.setPointSizeF(points);
    DrawnText drawn(*label, font);
    QCOMPARE(label->grab().toImage(), drawn.grab().toImage());
}

namespace {

// Where the speed bar's thumb begins, in the bar's pixels.
int thumbLeft(QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).left();
}

QWidget *controlNamed(Form10 &form, const QString &name)
{
    return form.findChild<QWidget *>(name);
}

} // namespace

void ControlsTest::speedBarKeysGoAsTheThumbMoves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    QTest::newRow("Right from the start") << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("Left at the start stays") << 2 << int(Qt::Key_Left) << 2;
    QTest::newRow("Left") << 6 << int(Qt::Key_Left) << 5;
    QTest::newRow("Right at the end stays") << 10 << int(Qt::Key_Right) << 10;
    QTest::newRow("Up") << 6 << int(Qt::Key_Up) << 7;
    QTest::newRow("Down") << 6 << int(Qt::Key_Down) << 5;
    QTest::newRow("Page Up, a page of 1") << 6 << int(Qt::Key_PageUp) << 7;
    QTest::newRow("Page Down, a page of 1") << 6 << int(Qt::Key_PageDown) << 5;
    QTest::newRow("Home") << 7 << int(Qt::Key_Home) << 2;
    QTest::newRow("End") << 3 << int(Qt::Key_End) << 10;
}

void ControlsTest::speedBarKeysGoAsTheThumbMoves()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    ShownForm shown;
    QScrollBar *bar = inside(shown.form).HScroll1;
    bar->setValue(from);
    bar->setFocus(Qt::TabFocusReason);
    const int thumbBefore = thumbLeft(bar);
    QTest::keyClick(bar, static_cast<Qt::Key>(key));
    QCOMPARE(bar->value(), to);
    // A larger value stands further right.
    QCOMPARE(thumbLeft(bar) > thumbBefore, to > from);
    QCOMPARE(thumbLeft(bar) < thumbBefore, to < from);
}

void ControlsTest::buttonEdgeIsItsOutermostPixels_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<bool>("pressed");

    QTest::newRow("Пуск") << QStringLiteral("Command1") << QColor(255, 128, 128) << false;
    QTest::newRow("Очистка") << QStringLiteral("Command2") << QColor(255, 255, 192) << false;
    QTest::newRow("Справка") << QStringLiteral("Command3") << QColor(255, 255, 255) << false;
    QTest::newRow("Призма") << QStringLiteral("Command4") << QColor(192, 192, 255) << false;
    QTest::newRow("Призма, held down") << QStringLiteral("Command4") << QColor(192, 192, 255) << true;
}

// Raised, a graphical button is white along its top and left and black along its bottom and right, in its
// outermost pixels of the screen, with its face colour right inside them; held down, the other way round.
void ControlsTest::buttonEdgeIsItsOutermostPixels()
{
    QFETCH(QString, button);
    QFETCH(QColor, face);
    QFETCH(bool, pressed);
    ShownForm shown;
    auto *command = qobject_cast<QPushButton *>(controlNamed(shown.form, button));
    QVERIFY(command != nullptr);
    if (pressed)
        command->setDown(true);
    const QImage image = command->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize pixels = (QSizeF(command->size()) * image.devicePixelRatio()).toSize();
    QCOMPARE(image.size(), pixels);

    const QRgb light = pressed ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    const QRgb dark = pressed ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    const int right = pixels.width() - 1;
    const int bottom = pixels.height() - 1;
    // Along the middle third of each edge, clear of the caption and the corners.
    for (int x = pixels.width() / 3; x < 2 * pixels.width() / 3; ++x) {
        const QString where = QStringLiteral("column %1").arg(x);
        QVERIFY2(image.pixel(x, 0) == light, qPrintable(where));
        QVERIFY2(image.pixel(x, 1) == face.rgb(), qPrintable(where));
        QVERIFY2(image.pixel(x, bottom) == dark, qPrintable(where));
        QVERIFY2(image.pixel(x, bottom - 1) == face.rgb(), qPrintable(where));
    }
    for (int y = pixels.height() / 3; y < 2 * pixels.height() / 3; ++y) {
        const QString where = QStringLiteral("row %1").arg(y);
        QVERIFY2(image.pixel(0, y) == light, qPrintable(where));
        QVERIFY2(image.pixel(1, y) == face.rgb(), qPrintable(where));
        QVERIFY2(image.pixel(right, y) == dark, qPrintable(where));
        QVERIFY2(image.pixel(right - 1, y) == face.rgb(), qPrintable(where));
    }
}

void ControlsTest::focusFrameShowsOnlyWithTheFocus_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("the canvas") << QStringLiteral("Picture1");
    QTest::newRow("the spectrum strip") << QStringLiteral("Picture2");
    QTest::newRow("the speed bar") << QStringLiteral("HScroll1");
    QTest::newRow("the author mark") << QStringLiteral("Image1");
}

// With the focus, the control's outermost pixels of the screen are black, with a white band inside them,
// whatever lies beneath; without it they show the control as it is. A canvas keeps its picture unframed.
void ControlsTest::focusFrameShowsOnlyWithTheFocus()
{
    QFETCH(QString, control);
    ShownForm shown;
    QWidget *widget = controlNamed(shown.form, control);
    QVERIFY(widget != nullptr);
    auto *canvas = qobject_cast<PictureBox *>(widget);
    const QImage canvasBefore = canvas != nullptr ? canvas->image() : QImage();

    inside(shown.form).Text2->setFocus(Qt::TabFocusReason);
    const QImage unfocused = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
    const QImage focused = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(focused.size(), unfocused.size());

    const int right = focused.width() - 1;
    const int bottom = focused.height() - 1;
    int black = 0;
    int white = 0;
    int changed = 0;
    const auto ringPixel = [&](int x, int y) {
        const QRgb pixel = focused.pixel(x, y);
        black += pixel == qRgb(0, 0, 0) ? 1 : 0;
        white += pixel == qRgb(255, 255, 255) ? 1 : 0;
        changed += pixel != unfocused.pixel(x, y) ? 1 : 0;
    };
    for (int x = 0; x <= right; ++x) {
        ringPixel(x, 0);
        ringPixel(x, bottom);
    }
    for (int y = 1; y < bottom; ++y) {
        ringPixel(0, y);
        ringPixel(right, y);
    }
    const int ring = 2 * (right + 1) + 2 * (bottom - 1);
    QCOMPARE(black, ring);
    QVERIFY(changed > 0);

    // Inside the frame, four of the control's pixels wide at the most, the control looks as without the focus;
    // the frame's last pixels are its white band.
    const int frame = static_cast<int>(std::ceil(4 * focused.devicePixelRatio()));
    for (int x = frame; x < focused.width() - frame; ++x) {
        QCOMPARE(focused.pixel(x, frame - 1), qRgb(255, 255, 255));
        QCOMPARE(focused.pixel(x, focused.height() - frame), qRgb(255, 255, 255));
    }
    const QRect inside = focused.rect().adjusted(frame, frame, -frame, -frame);
    QCOMPARE(focused.copy(inside), unfocused.copy(inside));

    if (canvas != nullptr) {
        // The canvas's own picture stays as it was, and unfocused the screen shows just that.
        QCOMPARE(canvas->image(), canvasBefore);
        QImage picture = canvasBefore.convertToFormat(QImage::Format_RGB32);
        picture.setDevicePixelRatio(unfocused.devicePixelRatio());
        QCOMPARE(unfocused, picture);
    }
}

// The canvas repaints only what a drawing changed. Drawn on while it has the focus, away from its edges or
// across them, the window still shows the frame whole along every edge: black on the outermost pixels.
void ControlsTest::canvasFocusFrameStaysThroughDrawing()
{
    ShownForm shown;
    PictureBox *canvas = inside(shown.form).Picture1;
    canvas->setFocus(Qt::TabFocusReason);
    QVERIFY(canvas->hasFocus());
    QCoreApplication::processEvents();

    // In the middle, then from the left edge to the right one through the middle, each repainted through the
    // event loop on its own.
    canvas->PlotAt(-10, 0, Colour::Red);
    canvas->LineBy(20, 5, Colour::Red);
    QCoreApplication::processEvents();
    const UserRectangle &user = canvas->UserRect();
    canvas->PlotAt(user.x1, 0, Colour::Red);
    canvas->LineBy(user.x2 - user.x1, 0, Colour::Red);
    QCoreApplication::processEvents();

    QPaintDevice *device = shown.form.backingStore()->paintDevice();
    QVERIFY(device != nullptr && device->devType() == QInternal::Image);
    const auto &window = *static_cast<QImage *>(device);
    const qreal ratio = canvas->devicePixelRatioF();
    const QRect box = QRectF(QPointF(canvas->mapTo(&shown.form, QPoint(0, 0))) * ratio, QSizeF(canvas->size()) * ratio)
                          .toAlignedRect();
    const auto blackAt = [&window](int x, int y) { return (window.pixel(x, y) & 0xffffff) == 0; };
    for (int x = box.left(); x <= box.right(); ++x) {
        QVERIFY2(blackAt(x, box.top()) && blackAt(x, box.bottom()), qPrintable(QString::number(x)));
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QVERIFY2(blackAt(box.left(), y) && blackAt(box.right(), y), qPrintable(QString::number(y)));
    }
}

namespace {

// How the focus shows along one side of a control, from its edge inwards: in how many of the places along the
// side's middle half the focused screen differs 3 : 1 from the unfocused one over two pixels of the screen in
// a row or more, the first such band from the edge, the thickest of them, and how weakly the band stands out
// from what the unfocused control shows right inside it.
struct SideOfFocus {
    double marked = 0; // the share of places
    int thickest = 0;  // in pixels of the screen
    double weakest = 1e9;
};

SideOfFocus sideOfFocus(const QImage &focused, const QImage &unfocused, int side)
{
    const bool across = side == 0 || side == 1; // top and bottom run along x
    const int length = across ? focused.width() : focused.height();
    const int depth = across ? focused.height() : focused.width();
    const int reach = std::min(depth / 2, static_cast<int>(std::lround(8 * focused.devicePixelRatio())));
    const auto pixelAt = [&](const QImage &image, int along, int in) {
        const int inwards = side == 0 || side == 2 ? in : depth - 1 - in;
        return (across ? image.pixel(along, inwards) : image.pixel(inwards, along)) | 0xff000000;
    };
    SideOfFocus result;
    int places = 0;
    int markedPlaces = 0;
    for (int along = length / 4; along < 3 * length / 4; ++along) {
        ++places;
        int in = 0;
        int band = 0;
        while (in < reach) {
            const bool changed = contrast(pixelAt(focused, along, in), pixelAt(unfocused, along, in)) >= 3;
            if (changed)
                ++band;
            else if (band >= 2)
                break;
            else
                band = 0;
            ++in;
        }
        if (band < 2)
            continue;
        ++markedPlaces;
        result.thickest = std::max(result.thickest, band);
        result.weakest =
            std::min(result.weakest, contrast(pixelAt(focused, along, in - 1), pixelAt(unfocused, along, in)));
    }
    result.marked = static_cast<double>(markedPlaces) / places;
    return result;
}

} // namespace

void ControlsTest::focusStandsOutAllRound_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("contrastMode");
    for (const char *control : {"Text1", "Text2", "Text3", "Text4", "Command1", "Command2", "Command3", "Command4",
                                "Command5", "Command6", "HScroll1", "Picture1", "Picture2", "Image1"}) {
        QTest::newRow(control) << QString::fromLatin1(control) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, contrast mode").arg(QLatin1String(control))))
            << QString::fromLatin1(control) << true;
    }
}

// Every control a pupil reaches with Tab shows where the focus is along each of its sides: the screen there
// changes 3 : 1 or more over a band two pixels of the screen thick, in half the places along the side at the
// least (dashes mark every other place), and the band stands out 3 : 1 from the control right inside it.
void ControlsTest::focusStandsOutAllRound()
{
    QFETCH(QString, control);
    QFETCH(bool, contrastMode);
    ShownForm shown;
    if (contrastMode)
        QTest::keyClick(&shown.form, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget *widget = controlNamed(shown.form, control);
    QVERIFY(widget != nullptr);
    QWidget *elsewhere = widget == inside(shown.form).Text3 ? inside(shown.form).Text2 : inside(shown.form).Text3;
    elsewhere->setFocus(Qt::TabFocusReason);
    const QImage unfocused = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
    const QImage focused = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(focused.size(), unfocused.size());

    const std::array<const char *, 4> sides{"top", "bottom", "left", "right"};
    for (int side = 0; side < 4; ++side) {
        const SideOfFocus found = sideOfFocus(focused, unfocused, side);
        const QString what = QStringLiteral("%1 side: marked in %2 % of places, %3 pixels thick, %4 : 1 inside")
                                 .arg(QLatin1String(sides.at(static_cast<std::size_t>(side))))
                                 .arg(std::lround(100 * found.marked))
                                 .arg(found.thickest)
                                 .arg(found.weakest, 0, 'f', 2);
        qInfo("%s", qPrintable(what));
        QVERIFY2(found.thickest >= 2, qPrintable(what));
        QVERIFY2(found.marked >= 0.45, qPrintable(what));
        QVERIFY2(found.weakest >= 3, qPrintable(what));
    }
}

LUCHEGRAN_TEST_MAIN(ControlsTest)
#include "tst_controls.moc"
