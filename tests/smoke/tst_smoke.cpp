// SPDX-License-Identifier: GPL-3.0-or-later
#include "StripColours.h"

#include <QImage>
#include <QTest>

#include <array>

// A photograph of the screen with the real program just started on it, taken by smoke.sh. With no window
// manager the window's client area sits at (132, 143) on the screen, where the window places itself.
class SmokeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stripWherePicture2Is_data();
    void stripWherePicture2Is();
    void wholeStripBoxShowsTheStripsCorner();
    void startButtonFaceIsItsBackColour();

private:
    [[nodiscard]] QRgb screenAt(QPoint client) const { return screen.pixel(client + ClientOrigin) & 0xffffff; }

    static constexpr QPoint ClientOrigin{132, 143};
    // The strip's box is 497 × 33, but the canvas, which starts at client y 64, lies over its last row.
    static constexpr QRect Picture2{8, 32, 497, 32};
    static constexpr QRect Command1{864, 464, 113, 41};
    static constexpr QRgb StartBack = 0xff8080; // (255, 128, 128)
    QImage screen;
};

void SmokeTest::initTestCase()
{
    const QString path = qEnvironmentVariable("LUCHEGRAN_SCREENSHOT");
    if (path.isEmpty())
        QSKIP("no screenshot: smoke.sh takes one and sets LUCHEGRAN_SCREENSHOT");
    screen = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!screen.isNull(), qPrintable(path));
    QCOMPARE(screen.size(), QSize(1280, 800));
}

void SmokeTest::stripWherePicture2Is_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour");

    for (const StripColour &fixed : StripColours)
        QTest::addRow("%s at column %d", fixed.name, fixed.column) << fixed.column << fixed.colour;
    QTest::newRow("red at the box's last column 496") << 496 << QColor(231, 27, 52);
}

void SmokeTest::stripWherePicture2Is()
{
    QFETCH(int, column);
    QFETCH(QColor, colour);
    for (const int row : {0, 16, Picture2.height() - 1})
        QCOMPARE(QColor(screenAt(Picture2.topLeft() + QPoint(column, row))), colour);
}

void SmokeTest::wholeStripBoxShowsTheStripsCorner()
{
    const QImage strip = QImage(QStringLiteral(":/assets/spectrum.png")).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < Picture2.height(); ++y) {
        for (int x = 0; x < Picture2.width(); ++x) {
            QVERIFY2(screenAt(Picture2.topLeft() + QPoint(x, y)) == (strip.pixel(x, y) & 0xffffff),
                     qPrintable(QStringLiteral("strip pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void SmokeTest::startButtonFaceIsItsBackColour()
{
    // The face inside the button's edge, around the caption "Пуск" in its middle.
    const QRect face = Command1.adjusted(2, 2, -2, -2);
    const std::array<QRect, 4> bands{{
        {face.left(), face.top(), face.width(), 6},         // above the caption
        {face.left(), face.bottom() - 4, face.width(), 5},  // below it
        {face.left(), face.top(), 18, face.height()},       // to its left
        {face.right() - 17, face.top(), 18, face.height()}, // to its right
    }};
    for (const QRect &band : bands) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                QVERIFY2(screenAt({x, y}) == StartBack,
                         qPrintable(QStringLiteral("client (%1, %2) is #%3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(screenAt({x, y}), 6, 16, QLatin1Char('0'))));
            }
        }
    }
}

QTEST_GUILESS_MAIN(SmokeTest)
#include "tst_smoke.moc"
