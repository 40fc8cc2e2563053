#include "Controls.h"

#include "common/EmbeddedPicture.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

CommandButton::CommandButton(const QString &caption, Look look, QRgb backColour, QWidget *parent)
    : QPushButton(caption, parent), look_(look), backColour_(backColour)
{
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::paintEvent(QPaintEvent * /*event*/)
{
    QStylePainter painter(this);
    const bool pressed = isDown() || isChecked();
    if (look_ == Look::Graphical) {
        painter.fillRect(rect(), QColor(backColour_));
        const QRect edge = rect().adjusted(0, 0, -1, -1);
        const QColor light = pressed ? QColor(Qt::black) : QColor(Qt::white);
        const QColor dark = pressed ? QColor(Qt::white) : QColor(Qt::black);
        painter.setPen(light);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    } else {
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
    }

    const QRect textArea = rect().adjusted(3, 2, -3, -2).translated(pressed ? QPoint(1, 1) : QPoint());
    painter.setPen(isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

FittingLabel::FittingLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

const QFont &FittingLabel::fittingFont() const
{
    if (fit_ && fit_->text == text() && fit_->font == font() && fit_->size == size())
        return fit_->shown;

    // Half points, from the label's own size down to 7 points.
    constexpr int SmallestHalfPoints = 14;
    QFont shown = font();
    const int flags = static_cast<int>(alignment()) | Qt::TextWordWrap;
    for (int halfPoints = static_cast<int>(font().pointSizeF() * 2); halfPoints > SmallestHalfPoints; --halfPoints) {
        shown.setPointSizeF(halfPoints / 2.0);
        const QRect needed = QFontMetrics(shown).boundingRect(rect(), flags, text());
        if (needed.height() <= height() && needed.width() <= width())
            break;
    }
    fit_ = Fit{text(), font(), size(), shown};
    return fit_->shown;
}

double FittingLabel::shownPointSize() const
{
    return fittingFont().pointSizeF();
}

void FittingLabel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setFont(fittingFont());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), static_cast<int>(alignment()) | Qt::TextWordWrap, text());
}

void MessageLabel::setText(const QString &text)
{
    const bool changed = text != this->text();
    FittingLabel::setText(text);
    if (changed)
        emit textChanged(text);
}

void ResultField::setPlainText(const QString &text)
{
    const bool changed = text != toPlainText();
    MultiLineField::setPlainText(text);
    if (changed)
        emit resultChanged(text);
}

namespace {

// An image that takes the focus is a button to a screen reader: it says so, and pressing it clicks.
class ImageButtonInterface : public QAccessibleWidget {
public:
    explicit ImageButtonInterface(ImageBox *image) : QAccessibleWidget(image, QAccessible::Button) {}

    [[nodiscard]] QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            emit static_cast<ImageBox *>(widget())->Click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *imageButtonInterface(const QString & /*className*/, QObject *object)
{
    auto *image = qobject_cast<ImageBox *>(object);
    if (image != nullptr && (image->focusPolicy() & Qt::TabFocus) != 0)
        return new ImageButtonInterface(image);
    return nullptr;
}

} // namespace

ImageBox::ImageBox(const QString &resource, QWidget *parent) : QLabel(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(imageButtonInterface);
        return true;
    }();
    (void)factoryInstalled;
    const QPixmap picture = QPixmap::fromImage(readEmbeddedPng(resource));
    setPixmap(picture);
    resize(picture.size());
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    else
        QLabel::mouseReleaseEvent(event);
}

void ImageBox::keyPressEvent(QKeyEvent *event)
{
    const bool press = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (press && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        emit Click();
    else
        QLabel::keyPressEvent(event);
}

void ImageBox::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

ShapeBox::ShapeBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setPen(QColor(Qt::black));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
