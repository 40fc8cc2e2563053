// SPDX-License-Identifier: GPL-3.0-or-later
#include "StripColours.h"
#include "TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The four pictures as the program embeds them, and the spectrum strip as the main window shows it.
class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void sizes_data();
    void sizes();
    void stripColours_data();
    void stripColours();
    void stripRunsSmoothlyWithOneColourPerColumn();
    void picture2ShowsTheStripFromItsCorner();
    void qrModulesAreWholePixelsCentredOnWhite_data();
    void qrModulesAreWholePixelsCentredOnWhite();
    void qrCodeReadsAsTheDescription_data();
    void qrCodeReadsAsTheDescription();
};

namespace {

const QString Strip = QStringLiteral(":/assets/spectrum.png");
const QString QrCode = QStringLiteral(":/assets/qr-code.png");

// The greatest difference of the three channels.
int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QString rgbText(QRgb colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

} // namespace

void PicturesTest::sizes_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");

    QTest::newRow("spectrum strip") << Strip << QSize(599, 80);
    QTest::newRow("author mark") << QStringLiteral(":/assets/author-mark.png") << QSize(100, 26);
    QTest::newRow("portrait") << QStringLiteral(":/assets/portrait.png") << QSize(115, 140);
    QTest::newRow("QR code") << QrCode << QSize(221, 221);
    // The same three drawn at two and three times the size, for screens of a higher ratio.
    QTest::newRow("author mark at 2") << QStringLiteral(":/assets/author-mark@2x.png") << QSize(200, 52);
    QTest::newRow("author mark at 3") << QStringLiteral(":/assets/author-mark@3x.png") << QSize(300, 78);
    QTest::newRow("portrait at 2") << QStringLiteral(":/assets/portrait@2x.png") << QSize(230, 280);
    QTest::newRow("portrait at 3") << QStringLiteral(":/assets/portrait@3x.png") << QSize(345, 420);
    QTest::newRow("QR code at 2") << QStringLiteral(":/assets/qr-code@2x.png") << QSize(442, 442);
    QTest::newRow("QR code at 3") << QStringLiteral(":/assets/qr-code@3x.png") << QSize(663, 663);
}

void PicturesTest::sizes()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    const QImage picture(resource);
    QVERIFY2(!picture.isNull(), qPrintable(resource));
    QCOMPARE(picture.size(), size);
}

void PicturesTest::stripColours_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance"); // rounding in between the fixed columns

    for (const StripColour &fixed : StripColours)
        QTest::addRow("%s at %d", fixed.name, fixed.column) << fixed.column << fixed.colour << 0;
    QTest::newRow("red at 520") << 520 << QColor(231, 27, 52) << 0;
    QTest::newRow("red at the last column 598") << 598 << QColor(231, 27, 52) << 0;

    QTest::newRow("halfway magenta to violet at 25") << 25 << QColor(150, 23, 148) << 1;
    QTest::newRow("halfway dark blue to sky blue at 125") << 125 << QColor(23, 116, 197) << 1;
    QTest::newRow("12/25 from yellow-green to yellow at 312") << 312 << QColor(231, 232, 19) << 1;
    QTest::newRow("10/21 from red-orange to red at 435") << 435 << QColor(230, 46, 48) << 1;
}

void PicturesTest::stripColours()
{
    QFETCH(int, column);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);
    const QImage strip(Strip);
    for (const int row : {0, 40, 79}) {
        const QRgb found = strip.pixel(column, row);
        QVERIFY2(channelDistance(found, colour.rgb()) <= tolerance,
                 qPrintable(QStringLiteral("row %1: %2").arg(row).arg(rgbText(found))));
    }
}

void PicturesTest::stripRunsSmoothlyWithOneColourPerColumn()
{
    const QImage strip(Strip);
    // Linear runs between the fixed columns change no channel by more than 5 from one column to the next
    // (the steepest, green to yellow-green, adds 207 to red over 50 columns).
    for (int column = 0; column < strip.width(); ++column) {
        const QRgb top = strip.pixel(column, 0);
        for (int row = 1; row < strip.height(); ++row)
            QVERIFY2(strip.pixel(column, row) == top,
                     qPrintable(QStringLiteral("column %1, row %2").arg(column).arg(row)));
        if (column > 0) {
            const QRgb left = strip.pixel(column - 1, 0);
            QVERIFY2(channelDistance(left, top) <= 5,
                     qPrintable(QStringLiteral("column %1: %2 after %3").arg(column).arg(rgbText(top), rgbText(left))));
        }
    }
}

void PicturesTest::picture2ShowsTheStripFromItsCorner()
{
    ShownForm shown;
    PictureBox *box = inside(shown.form).Picture2;
    const QImage strip = QImage(Strip).convertToFormat(QImage::Format_RGB32);

    // At start-up the box measures in twips, 15 to a pixel: the centre of pixel (c, r) is at (15c + 7.5, 15r + 7.5).
    QCOMPARE(QColor(box->PixelColorAt(7.5, 7.5)), QColor(196, 5, 145));              // magenta, column 0
    QCOMPARE(QColor(box->PixelColorAt(757.5, 487.5)), QColor(103, 41, 150));         // violet, column 50, last row
    QCOMPARE(QColor(box->PixelColorAt(15 * 446 + 7.5, 247.5)), QColor(231, 27, 52)); // red from column 446
    QCOMPARE(QColor(box->PixelColorAt(7447.5, 7.5)), QColor(strip.pixel(496, 0)));   // the last column shown

    // On screen the box is the strip's top-left 497 × 33 pixels, the rest cut off, each logical pixel in its
    // own colour at whatever ratio the screen has.
    const QImage onScreen = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = onScreen.devicePixelRatio();
    QCOMPARE(onScreen.size(), (QSizeF(497, 33) * ratio).toSize());
    QImage logical(497, 33, QImage::Format_RGB32);
    for (int y = 0; y < logical.height(); ++y)
        for (int x = 0; x < logical.width(); ++x)
            logical.setPixel(x, y,
                             onScreen.pixel(static_cast<int>((x + 0.5) * ratio), static_cast<int>((y + 0.5) * ratio)));
    QCOMPARE(logical, strip.copy(0, 0, 497, 33));
}

// The code as drawn for each ratio of screen: the one at three times is the one a screen of ratio 3 shows.
void PicturesTest::qrModulesAreWholePixelsCentredOnWhite_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("scale");
    QTest::newRow("plain") << QrCode << 1;
    QTest::newRow("at 2") << QStringLiteral(":/assets/qr-code@2x.png") << 2;
    QTest::newRow("at 3") << QStringLiteral(":/assets/qr-code@3x.png") << 3;
}

void PicturesTest::qrModulesAreWholePixelsCentredOnWhite()
{
    QFETCH(QString, resource);
    QFETCH(int, scale);
    const QImage code = QImage(resource).convertToFormat(QImage::Format_RGB32);
    QRect dark;
    for (int y = 0; y < code.height(); ++y) {
        for (int x = 0; x < code.width(); ++x) {
            const QRgb pixel = code.pixel(x, y) & 0xffffff;
            QVERIFY2(pixel == 0 || pixel == 0xffffff, qPrintable(QStringLiteral("grey at (%1, %2)").arg(x).arg(y)));
            if (pixel == 0)
                dark |= QRect(x, y, 1, 1);
        }
    }

    // The top-left finder pattern's top edge is seven modules of black.
    int run = 0;
    while (code.pixel(dark.left() + run, dark.top()) == qRgb(0, 0, 0))
        ++run;
    QCOMPARE(run % 7, 0);
    const int module = run / 7;
    QVERIFY(module >= 3);
    QCOMPARE(dark.width() % std::max(module, 1), 0);
    QCOMPARE(dark.width(), dark.height());

    // White on every side, at least the four modules a reader needs, and as even as whole pixels of the plain
    // drawing allow.
    const int left = dark.left();
    const int right = code.width() - 1 - dark.right();
    const int top = dark.top();
    const int bottom = code.height() - 1 - dark.bottom();
    QVERIFY(std::min({left, right, top, bottom}) >= 4 * module);
    QVERIFY(std::abs(left - right) <= scale);
    QVERIFY(std::abs(top - bottom) <= scale);

    for (int y = dark.top(); y <= dark.bottom(); ++y) {
        for (int x = dark.left(); x <= dark.right(); ++x) {
            const QRgb cellCorner = code.pixel(x - (x - left) % module, y - (y - top) % module);
            QVERIFY2(code.pixel(x, y) == cellCorner,
                     qPrintable(QStringLiteral("module split at (%1, %2)").arg(x).arg(y)));
        }
    }
}

void PicturesTest::qrCodeReadsAsTheDescription_data()
{
    qrModulesAreWholePixelsCentredOnWhite_data();
}

void PicturesTest::qrCodeReadsAsTheDescription()
{
    QFETCH(QString, resource);
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (reader.isEmpty())
        QSKIP("zbarimg is not installed (Debian: zbar-tools)");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("qr-code.png"));
    QVERIFY(QFile::copy(resource, path));

    QProcess zbarimg;
    zbarimg.start(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    QVERIFY(zbarimg.waitForFinished(-1));
    QCOMPARE(zbarimg.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(zbarimg.readAllStandardOutput()).trimmed(),
             QStringLiteral("Лучегран — учебная программа: измерение показателя преломления стекла"));
}

LUCHEGRAN_TEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
