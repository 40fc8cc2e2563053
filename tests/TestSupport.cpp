#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <cmath>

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
    const QPointF pixel = canvas->Scale().toPixel(x, y);
    const qreal ratio = static_cast<qreal>(canvas->image().width()) / canvas->width();
    QTest::mouseClick(
        canvas, button, Qt::NoModifier,
        QPoint(static_cast<int>(std::floor(pixel.x() / ratio)), static_cast<int>(std::floor(pixel.y() / ratio))));
}

QString textOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *multiLine = qobject_cast<const QPlainTextEdit *>(field))
        return multiLine->toPlainText();
    return {};
}

bool fuzzyEqual(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

ShownForm::ShownForm()
{
    form.show();
    QApplication::setActiveWindow(&form);
    (void)QTest::qWaitForWindowExposed(&form);
}
