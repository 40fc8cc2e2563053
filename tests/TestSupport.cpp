// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include <QApplication>
#include <QDebug>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

void StartWithNoSettings()
{
    static std::unique_ptr<QTemporaryDir> folder;
    folder = std::make_unique<QTemporaryDir>();
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder->path());
}

void typeText(QWidget *field, const QString &text)
{
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        // Keys that Qt names by their Latin-1 code: digits, Latin letters, point, sign, blank.
        const bool plainKey = code < 0x80 && code != u'\n';
        const int key = code == u'\n' ? Qt::Key_Return : plainKey ? QChar(code).toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

void retype(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, text);
}

void pressEnter(QWidget *field)
{
    QTest::keyClick(field, Qt::Key_Return);
}

void clickCanvasAt(PictureBox *canvas, double x, double y, Qt::MouseButton button)
{
    const QPointF pixel = canvas->LogicalScale().toPixel(x, y) * canvas->Zoom();
    QTest::mouseClick(canvas, button, Qt::NoModifier,
                      QPoint(static_cast<int>(std::floor(pixel.x())), static_cast<int>(std::floor(pixel.y()))));
}

QString textOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *multiLine = qobject_cast<const QPlainTextEdit *>(field))
        return multiLine->toPlainText();
    return {};
}

double contrast(QRgb a, QRgb b)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&channel](QRgb colour) {
        return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool fuzzyEqual(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

bool showsText(const PictureBox &canvas, double x, double y, const QString &text, QRgb ground,
               const QList<QRgb> &crossingInk)
{
    const QImage &shown = canvas.image();
    const qreal ratio = static_cast<qreal>(shown.width()) / canvas.width();
    Canvas expected(canvas.size(), ratio);
    const QPointF topLeft = canvas.Scale().toUser(QPointF(0, 0));
    const QPointF bottomRight = canvas.Scale().toUser(QPointF(shown.width(), shown.height()));
    expected.SetScale(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
    const QPointF start = canvas.Scale().toPixel(x, y);
    if (expected.Scale().toPixel(x, y) != start || expected.image().size() != shown.size()) {
        qWarning() << "showsText: the blank canvas does not repeat the canvas's scale";
        return false;
    }
    expected.SetBackColor(ground);
    expected.PlotAt(x, y, ground);
    expected.PrintText(text);

    // The patch the text can ink: its line from its top-left pixel, with a margin for antialiasing.
    const QFontMetricsF metrics(expected.font());
    const QRect patch = QRectF(QPointF(std::floor(start.x()), std::floor(start.y())),
                               QSizeF(metrics.horizontalAdvance(text), metrics.height()))
                            .toAlignedRect()
                            .adjusted(-2, -2, 2, 2)
                            .intersected(shown.rect());
    const QRgb opaqueGround = ground | 0xff000000U;
    int inked = 0;
    int differing = 0;
    QPoint firstDifference;
    for (int row = patch.top(); row <= patch.bottom(); ++row) {
        for (int column = patch.left(); column <= patch.right(); ++column) {
            const QRgb ink = expected.image().pixel(column, row);
            if (ink == opaqueGround)
                continue;
            ++inked;
            const QRgb found = shown.pixel(column, row);
            if (found == ink || crossingInk.contains(found))
                continue;
            if (differing++ == 0)
                firstDifference = {column, row};
        }
    }
    if (inked == 0 || differing > 0) {
        qDebug().noquote() << QStringLiteral(
                                  "showsText: \"%1\" at (%2, %3): %4 of %5 inked pixels differ, first at %6, %7")
                                  .arg(text)
                                  .arg(x)
                                  .arg(y)
                                  .arg(differing)
                                  .arg(inked)
                                  .arg(firstDifference.x())
                                  .arg(firstDifference.y());
        return false;
    }
    return true;
}

ShownForm::ShownForm()
{
    form.show();
    QApplication::setActiveWindow(&form);
    (void)QTest::qWaitForWindowExposed(&form);
}

bool HoldsOnlyFiniteNumbers(const LabState &lab)
{
    const auto finite = [](double value) { return std::isfinite(value); };
    const double frameStart = lab.FrameStart;
    const std::initializer_list<double> numbers = {
        lab.Radius, lab.UpperLeg,   lab.LowerLeg,    lab.UpperPointY, lab.LowerPointY, lab.IndexN, lab.RelError,
        lab.MeanN,  lab.FrameDelay, lab.ClickRadius, lab.RefractedX,  lab.RefractedY,  frameStart};
    if (!std::ranges::all_of(numbers, finite))
        return false;
    const std::initializer_list<const RunTable::Column *> columns = {
        &lab.RunN,        &lab.RunNCopy,  &lab.RunDeltaN,   &lab.RunDeltaNCopy, &lab.RunUpperErr,
        &lab.RunLowerErr, &lab.RunRadius, &lab.RunUpperLeg, &lab.RunLowerLeg};
    return std::ranges::all_of(
        columns, [&finite](const RunTable::Column *column) { return std::ranges::all_of(*column, finite); });
}
