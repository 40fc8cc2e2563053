// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "about/Form11.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

// The about window as the pupil meets it: opened by a click on the badge in the main window's corner,
// hidden by a click anywhere in it, and always the same one window.
class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void markOpensTheWindowWithItsTwoPictures();
    void picturesAreSharpAtTheScreensRatio_data();
    void picturesAreSharpAtTheScreensRatio();
    void picturesSayWhatTheyShow();
    void clickInTheWindowHidesIt_data();
    void clickInTheWindowHidesIt();
    void markOpensTheWindowByKey_data();
    void markOpensTheWindowByKey();
    void escapeHidesTheWindow();
    void markIsAButtonToAScreenReader();
    void markClickedAgainKeepsOneWindowShown();
    void mainWindowStaysUsableWhileShown();
    void shownAndHiddenWhileThePrismTurns();
    void closingTheMainWindowEndsTheProgram();

private:
    void clickMark();
    [[nodiscard]] Form11 *about() const { return inside(shown->form).about.get(); }

    std::unique_ptr<ShownForm> shown;
};

namespace {

int aboutWindowCount()
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        count += qobject_cast<Form11 *>(window) != nullptr ? 1 : 0;
    return count;
}

QImage pictureOf(const QString &resource)
{
    return QImage(resource).convertToFormat(QImage::Format_RGB32);
}

} // namespace

void AboutTest::init()
{
    shown = std::make_unique<ShownForm>();
}

void AboutTest::cleanup()
{
    shown.reset();
}

void AboutTest::clickMark()
{
    QTest::mouseClick(inside(shown->form).Image1, Qt::LeftButton);
}

void AboutTest::markOpensTheWindowWithItsTwoPictures()
{
    QCOMPARE(aboutWindowCount(), 0);
    clickMark();
    QVERIFY(about() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(about()));

    QCOMPARE(about()->windowTitle(), QStringLiteral("Form1"));
    // A screen reader names the window by what it is.
    QCOMPARE(QAccessible::queryAccessibleInterface(about())->text(QAccessible::Name), QStringLiteral("О программе"));
    QCOMPARE(about()->size(), QSize(490, 350)); // 7350 × 5250 twips
    QVERIFY(about()->isWindow());
    QCOMPARE(about()->Image1->geometry(), QRect(8, 16, 115, 140));   // the portrait at (120, 240) twips
    QCOMPARE(about()->Image2->geometry(), QRect(200, 40, 221, 221)); // the QR code at (3000, 600) twips

    // What the window shows there is each picture at its own size.
    const QImage window = about()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = window.devicePixelRatio();
    const auto shownAt = [&](const QRect &logical) {
        return window.copy(QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toRect());
    };
    QCOMPARE(shownAt(QRect(8, 16, 115, 140)), about()->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(shownAt(QRect(200, 40, 221, 221)),
             about()->Image2->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

namespace {

// A picture shrunk to a size by the mean of the pixels each new pixel covers, in parts where it covers
// part of one: what a finer picture looks like on a coarser grid.
QImage areaMean(const QImage &fine, QSize size)
{
    QImage shrunk(size, QImage::Format_RGB32);
    const double across = static_cast<double>(fine.width()) / size.width();
    const double down = static_cast<double>(fine.height()) / size.height();
    const auto overlap = [](double from, double to, int pixel) {
        return std::max(0.0, std::min(to, pixel + 1.0) - std::max(from, static_cast<double>(pixel)));
    };
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            double red = 0;
            double green = 0;
            double blue = 0;
            double weight = 0;
            for (int fy = static_cast<int>(y * down); fy < std::ceil((y + 1) * down); ++fy) {
                for (int fx = static_cast<int>(x * across); fx < std::ceil((x + 1) * across); ++fx) {
                    const double part =
                        overlap(x * across, (x + 1) * across, fx) * overlap(y * down, (y + 1) * down, fy);
                    const QRgb pixel = fine.pixel(fx, fy);
                    red += part * qRed(pixel);
                    green += part * qGreen(pixel);
                    blue += part * qBlue(pixel);
                    weight += part;
                }
            }
            shrunk.setPixel(x, y,
                            qRgb(static_cast<int>(std::lround(red / weight)),
                                 static_cast<int>(std::lround(green / weight)),
                                 static_cast<int>(std::lround(blue / weight))));
        }
    }
    return shrunk;
}

// The mean difference of two pictures of one size, over every channel of every pixel.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb one = a.pixel(x, y);
            const QRgb other = b.pixel(x, y);
            sum += std::abs(qRed(one) - qRed(other)) + std::abs(qGreen(one) - qGreen(other)) +
                   std::abs(qBlue(one) - qBlue(other));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

void AboutTest::picturesAreSharpAtTheScreensRatio_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");

    QTest::newRow("author mark") << QStringLiteral("mark") << QStringLiteral(":/assets/author-mark") << QSize(100, 26);
    QTest::newRow("portrait") << QStringLiteral("portrait") << QStringLiteral(":/assets/portrait") << QSize(115, 140);
    QTest::newRow("QR code") << QStringLiteral("qr") << QStringLiteral(":/assets/qr-code") << QSize(221, 221);
}

// Each picture keeps its size in the window, and the screen shows it in its own pixels: at ratio 1 the
// plain picture, at 2 the one drawn twice as large, in between that one shrunk to the screen's pixels, never
// the plain one enlarged.
void AboutTest::picturesAreSharpAtTheScreensRatio()
{
    QFETCH(QString, picture);
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    clickMark();
    QVERIFY(QTest::qWaitForWindowExposed(about()));
    ImageBox *box = picture == QStringLiteral("mark")       ? inside(shown->form).Image1
                    : picture == QStringLiteral("portrait") ? about()->Image1
                                                            : about()->Image2;
    QCOMPARE(box->size(), size);

    const QImage screen = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = screen.devicePixelRatio();
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    QCOMPARE(screen.size(), pixels);
    QImage shown = screen;
    shown.setDevicePixelRatio(1);

    const QImage plain = pictureOf(resource + QStringLiteral(".png"));
    if (ratio == 1) {
        QCOMPARE(shown, plain);
        return;
    }
    // The next drawing at least as fine as the screen: at 1.5 and 2, the one at twice the size.
    const int finer = static_cast<int>(std::ceil(ratio));
    QImage fine = pictureOf(resource + QStringLiteral("@%1x.png").arg(finer));
    fine.setDevicePixelRatio(1);
    QCOMPARE(fine.size(), size * finer);
    if (ratio == finer) {
        QCOMPARE(shown, fine);
        return;
    }
    // Shrunk, the finer drawing differs by a level or less on average from its mean over each screen pixel
    // (half a level for the mark's lettering, at 1.5); the plain one enlarged differs several times as much.
    const double fromFine = meanDifference(shown, areaMean(fine, pixels));
    const double fromPlain =
        meanDifference(shown, plain.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QString figures = QStringLiteral("%1 from the finer drawing, %2 from the plain one enlarged")
                                .arg(fromFine, 0, 'f', 3)
                                .arg(fromPlain, 0, 'f', 3);
    QVERIFY2(fromFine <= 1 && 4 * fromFine < fromPlain, qPrintable(figures));
}

void AboutTest::picturesSayWhatTheyShow()
{
    clickMark();
    QVERIFY(QTest::qWaitForWindowExposed(about()));
    QAccessibleInterface *portrait = QAccessible::queryAccessibleInterface(about()->Image1);
    QCOMPARE(portrait->role(), QAccessible::Graphic);
    QCOMPARE(portrait->text(QAccessible::Name), QStringLiteral("Портрет"));
    QCOMPARE(portrait->text(QAccessible::Description),
             QStringLiteral("Рисунок: ученик в очках за лабораторной работой; над его плечом луч света преломляется, "
                            "входя в стеклянный брусок."));

    const QString codeText = QStringLiteral("Лучегран — учебная программа: измерение показателя преломления стекла");
    QAccessibleInterface *code = QAccessible::queryAccessibleInterface(about()->Image2);
    QCOMPARE(code->role(), QAccessible::Graphic);
    QCOMPARE(code->text(QAccessible::Name), QStringLiteral("QR-код с описанием программы"));
    QCOMPARE(code->text(QAccessible::Description), QStringLiteral("Текст QR-кода: ") + codeText);

    // And that is what a phone reads from the code as the window shows it.
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (reader.isEmpty())
        QSKIP("zbarimg is not installed (Debian: zbar-tools)");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("shown.png"));
    QVERIFY(about()->Image2->grab().toImage().save(path));
    QProcess zbarimg;
    zbarimg.start(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    QVERIFY(zbarimg.waitForFinished(-1));
    QCOMPARE(zbarimg.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(zbarimg.readAllStandardOutput()).trimmed(), codeText);
}

void AboutTest::clickInTheWindowHidesIt_data()
{
    QTest::addColumn<QString>("where");

    QTest::newRow("background between the pictures") << QStringLiteral("background");
    QTest::newRow("background below the QR code") << QStringLiteral("corner");
    QTest::newRow("portrait") << QStringLiteral("portrait");
    QTest::newRow("QR code") << QStringLiteral("qr");
    QTest::newRow("close box") << QStringLiteral("close");
}

void AboutTest::clickInTheWindowHidesIt()
{
    QFETCH(QString, where);
    clickMark();
    const QPointer<Form11> window = about();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->move(321, 123); // where the pupil dragged it

    if (where == QStringLiteral("background"))
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(160, 100));
    else if (where == QStringLiteral("corner"))
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(480, 340));
    else if (where == QStringLiteral("portrait"))
        QTest::mouseClick(window->Image1, Qt::LeftButton);
    else if (where == QStringLiteral("qr"))
        QTest::mouseClick(window->Image2, Qt::LeftButton);
    else
        QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(shown->form.isVisible());

    // The next click on the badge brings back the same window, where it was.
    clickMark();
    QVERIFY2(window != nullptr, "the first window is gone");
    QVERIFY(about() == window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->pos(), QPoint(321, 123));
    QCOMPARE(aboutWindowCount(), 1);
}

void AboutTest::markOpensTheWindowByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void AboutTest::markOpensTheWindowByKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Form10 &form = shown->form;
    // The mark is reached with Tab from the Exit button, the last of the given stops.
    inside(form).Command6->setFocus();
    QTest::keyClick(inside(form).Command6, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), inside(form).Image1);
    QTest::keyClick(inside(form).Image1, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(about() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(about()));
    QCOMPARE(aboutWindowCount(), 1);
}

void AboutTest::escapeHidesTheWindow()
{
    Form10 &form = shown->form;
    inside(form).Image1->setFocus();
    QTest::keyClick(inside(form).Image1, Qt::Key_Space);
    const QPointer<Form11> window = about();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::keyClick(window, Qt::Key_A); // another key leaves it shown
    QVERIFY(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(form.isVisible());

    QTest::keyClick(inside(form).Image1, Qt::Key_Space);
    QVERIFY(about() == window);
    QVERIFY(window->isVisible());
}

void AboutTest::markIsAButtonToAScreenReader()
{
    QAccessibleInterface *mark = QAccessible::queryAccessibleInterface(inside(shown->form).Image1);
    QCOMPARE(mark->role(), QAccessible::Button);
    QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("О программе"));
    QVERIFY(mark->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    mark->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(about() != nullptr);
    QVERIFY(about()->isVisible());
    // The pictures of the about window take no focus and stay pictures.
    QCOMPARE(QAccessible::queryAccessibleInterface(about()->Image1)->role(), QAccessible::Graphic);
}

void AboutTest::markClickedAgainKeepsOneWindowShown()
{
    clickMark();
    const QPointer<Form11> window = about();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect place = window->geometry();
    for (int click = 0; click < 3; ++click)
        clickMark();
    QVERIFY2(window != nullptr, "the first window is gone");
    QVERIFY(about() == window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->geometry(), place);
    QCOMPARE(aboutWindowCount(), 1);

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(160, 100));
    for (int click = 0; click < 3; ++click)
        clickMark();
    QVERIFY(window->isVisible());
    QCOMPARE(aboutWindowCount(), 1);
}

void AboutTest::mainWindowStaysUsableWhileShown()
{
    clickMark();
    QVERIFY(QTest::qWaitForWindowExposed(about()));
    QTest::mouseClick(inside(shown->form).Command3, Qt::LeftButton);
    QVERIFY(inside(shown->form).Label6->text().startsWith(QStringLiteral("Выполните работу по описанию в учебнике. ")));
    QVERIFY(about()->isVisible());
}

void AboutTest::shownAndHiddenWhileThePrismTurns()
{
    Form10 &form = shown->form;
    QTest::mouseClick(inside(form).Command4, Qt::LeftButton);
    QVERIFY(inside(form).lab.PrismRunning);

    // Between two frames, as the animation waits.
    clickMark();
    QVERIFY(QTest::qWaitForWindowExposed(about()));
    QTest::mouseClick(about(), Qt::LeftButton, {}, QPoint(160, 100));
    QVERIFY(!about()->isVisible());

    const int step = inside(form).lab.LoopIndex;
    inside(form).PrismFrame();
    QVERIFY(inside(form).lab.PrismRunning);
    QCOMPARE(inside(form).lab.LoopIndex, step + 1);
    QCOMPARE(inside(form).Command2->text(), QStringLiteral("Стоп"));
}

void AboutTest::closingTheMainWindowEndsTheProgram()
{
    clickMark();
    QVERIFY(QTest::qWaitForWindowExposed(about()));

    // The first tick closes the main window from inside the event loop; a loop still running after that
    // reaches the second tick, which ends it with a failing code instead of hanging the test.
    QTimer ticks;
    ticks.setInterval(0);
    int tick = 0;
    connect(&ticks, &QTimer::timeout, this, [&] {
        if (++tick == 1)
            shown->form.close();
        else
            QApplication::exit(1);
    });
    ticks.start();
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(tick, 1);
    QVERIFY(!shown->form.isVisible());
    QVERIFY(!about()->isVisible());
}

LUCHEGRAN_TEST_MAIN(AboutTest)
#include "tst_about.moc"
