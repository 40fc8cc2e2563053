// SPDX-License-Identifier: GPL-3.0-or-later
#include "Controls.h"

#include "common/EmbeddedPicture.h"
#include "common/QtCompat.h"
#include "controls/PictureBox.h"
#include "demos/PrismRay.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The raised edge of a graphical button: its outermost pixels of the screen, light at the top and the left,
// dark at the bottom and the right, the other way round while pressed. Filled in device pixels: a line of a
// one-pixel pen at a fractional ratio falls a pixel inside the button and leaves its face colour outside.
void drawButtonFace(QPainter &painter, const QWidget &button, QColor face, bool pressed)
{
    const qreal ratio = button.devicePixelRatioF();
    const QSize pixels = (QSizeF(button.size()) * ratio).toSize();
    const QColor light = pressed ? QColor(Qt::black) : QColor(Qt::white);
    const QColor dark = pressed ? QColor(Qt::white) : QColor(Qt::black);
    painter.save();
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.fillRect(QRect(QPoint(0, 0), pixels), face);
    painter.fillRect(QRect(0, 0, pixels.width(), 1), light);
    painter.fillRect(QRect(0, 0, 1, pixels.height()), light);
    painter.fillRect(QRect(0, pixels.height() - 1, pixels.width(), 1), dark);
    painter.fillRect(QRect(pixels.width() - 1, 0, 1, pixels.height()), dark);
    painter.restore();
}

} // namespace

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
        drawButtonFace(painter, *this, QColor(backColour_), pressed);
    } else {
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
    }

    const QRect textArea = rect().adjusted(3, 2, -3, -2).translated(pressed ? QPoint(1, 1) : QPoint());
    painter.setPen(isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text());

    // Inside the button's own edge, which is a pixel of the screen wide.
    if (hasFocus())
        DrawFocusFrame(painter, *this, 1);
}

namespace {

// A text box paints itself, and a multi-line one its frame and its text area apart; the focus frame goes
// over what each has painted, while the box has the focus.
class FieldFocusFrame : public QObject {
public:
    explicit FieldFocusFrame(QWidget *field) : QObject(field), field_(field)
    {
        field->installEventFilter(this);
        if (const auto *scrolled = qobject_cast<QAbstractScrollArea *>(field))
            textArea_ = scrolled->viewport();
        if (textArea_ != nullptr)
            textArea_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (textArea_ != nullptr)
                textArea_->update();
            field_->update();
        }
        if (event->type() != QEvent::Paint || passing_ || !field_->hasFocus())
            return false;
        auto *painted = qobject_cast<QWidget *>(watched);
        if (painted != field_ && painted != textArea_)
            return false;
        // Through every other filter first: the text area is painted by its box's own.
        passing_ = true;
        QCoreApplication::sendEvent(painted, event);
        passing_ = false;
        QPainter painter(painted);
        DrawFocusFrame(painter, *field_, 0, painted == field_ ? QPoint() : -painted->pos());
        return true;
    }

private:
    QWidget *field_;
    QWidget *textArea_ = nullptr;
    bool passing_ = false;
};

} // namespace

void ShowFocusFrame(QWidget *field)
{
    new FieldFocusFrame(field);
}

FittingLabel::FittingLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The text broken into lines within the label's width and placed as QPainter::drawText places a word-wrapped
// text in a rectangle, so that the lines shaped to find the fit are the lines drawn.
class FittingLabel::WrappedText {
public:
    // Laid out in the font as the label's painter holds it, at the label's resolution.
    WrappedText(const QString &text, const QFont &font, const FittingLabel &label)
        : layout_(shownCharacters(text), font, &label), box_(label.rect()), alignment_(label.alignment())
    {
        const QFontMetricsF metrics(layout_.font());
        if (text.isEmpty()) {
            lastLineBottoms_.push_back(metrics.height());
            return;
        }
        QTextOption option;
        option.setTextDirection(label.layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        layout_.setTextOption(option);
        layout_.setCacheEnabled(true);
        layout_.beginLayout();
        const qreal leading = metrics.leading();
        qreal height = -leading;
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            line.setLineWidth(std::max<qreal>(0, box_.width()));
            // Each line starts on a whole pixel.
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            height += line.height();
            lastLineBottoms_.push_back(height);
            naturalWidths_.push_back(line.naturalTextWidth());
        }
        layout_.endLayout();
    }

    // The aligned rectangle the whole text needs.
    [[nodiscard]] QRect needed() const { return bounds(lineCount()).toAlignedRect(); }

    void draw(QPainter &painter) const
    {
        if (naturalWidths_.empty())
            return;
        // Lines are drawn down to the first one that reaches the bottom; the label's own edges clip them.
        int shown = 0;
        while (shown < lineCount() && lastLineBottoms_[static_cast<std::size_t>(shown)] < box_.height())
            ++shown;
        shown = std::min(shown + 1, lineCount());
        const qreal drawnHeight = bounds(shown).height();
        for (int index = 0; index < shown; ++index) {
            const QTextLine line = layout_.lineAt(index);
            qreal left = 0;
            // Left to right, the blanks a line starts with take no room at its right end.
            if ((alignment_ & Qt::AlignRight) != 0)
                left = box_.width() - line.horizontalAdvance();
            else if ((alignment_ & Qt::AlignHCenter) != 0)
                left = (box_.width() - line.horizontalAdvance()) / 2;
            line.draw(&painter, QPointF(box_.x() + left, box_.y() + top(drawnHeight)));
        }
    }

private:
    // Line breaks and carriage returns as drawText reads them.
    static QString shownCharacters(QString text)
    {
        for (QChar &character : text) {
            if (character == u'\r' || character == u'\t')
                character = u' ';
            else if (character == u'\n')
                character = QChar::LineSeparator;
        }
        return text;
    }

    [[nodiscard]] int lineCount() const { return static_cast<int>(naturalWidths_.size()); }

    [[nodiscard]] qreal top(qreal height) const
    {
        if ((alignment_ & Qt::AlignBottom) != 0)
            return box_.height() - height;
        if ((alignment_ & Qt::AlignVCenter) != 0)
            return (box_.height() - height) / 2;
        return 0;
    }

    [[nodiscard]] QRectF bounds(int lines) const
    {
        const qreal height = lines > 0 ? lastLineBottoms_[static_cast<std::size_t>(lines - 1)]
                                       : (lastLineBottoms_.empty() ? 0 : lastLineBottoms_.front());
        const qreal width = lines > 0 ? *std::max_element(naturalWidths_.begin(), naturalWidths_.begin() + lines) : 0;
        qreal left = 0;
        if ((alignment_ & Qt::AlignRight) != 0)
            left = box_.width() - width;
        else if ((alignment_ & Qt::AlignHCenter) != 0)
            left = (box_.width() - width) / 2;
        return {box_.x() + left, box_.y() + top(height), width, height};
    }

    QTextLayout layout_;
    QRect box_;
    Qt::Alignment alignment_;
    std::vector<qreal> lastLineBottoms_; // the text's height down to the end of each line
    std::vector<qreal> naturalWidths_;
};

FittingLabel::~FittingLabel() = default;

const FittingLabel::WrappedText &FittingLabel::fittingText() const
{
    if (fit_ && fit_->text == text() && fit_->font == font() && fit_->size == size() && fit_->alignment == alignment())
        return *fit_->wrapped;

    // Half points, from the label's own size down to 7 points.
    constexpr int SmallestHalfPoints = 14;
    QFont shown = font();
    std::unique_ptr<WrappedText> wrapped;
    for (int halfPoints = static_cast<int>(font().pointSizeF() * 2);; --halfPoints) {
        if (halfPoints > SmallestHalfPoints)
            shown.setPointSizeF(halfPoints / 2.0);
        wrapped = std::make_unique<WrappedText>(text(), shown, *this);
        const QRect needed = wrapped->needed();
        if (halfPoints <= SmallestHalfPoints + 1 || (needed.height() <= height() && needed.width() <= width()))
            break;
    }
    fit_ = Fit{text(), font(), size(), alignment(), shown, std::move(wrapped)};
    return *fit_->wrapped;
}

double FittingLabel::shownPointSize() const
{
    (void)fittingText();
    return fit_->shown.pointSizeF();
}

void FittingLabel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    fittingText().draw(painter);
}

SpeedBar::SpeedBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent)
{
    // A scroll bar turns its keys round, so that Page Down goes down a document; along a horizontal bar that
    // sends Left and Down to the right end. Here the keys, and the wheel, go as on a slider: Right, Up and
    // Page Up to the right, the way the thumb moves.
    setInvertedControls(false);
    connect(this, &QAbstractSlider::valueChanged, this, &SpeedBar::describe);
    describe(value());
}

void SpeedBar::describe(int value)
{
    const auto waitMs = std::chrono::duration<double, std::milli>(FrameWaitFor(FrameDelayFor(value))).count();
    setAccessibleDescription(
        QStringLiteral("Задержка между кадрами призмы: %1 мс; чем больше, тем медленнее.").arg(waitMs));
}

void SpeedBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusFrame(painter, *this);
    }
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

ImageBox::ImageBox(QString resource, QWidget *parent) : QLabel(parent), resource_(std::move(resource))
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(imageButtonInterface);
        return true;
    }();
    (void)factoryInstalled;
    naturalSize_ = embeddedPngSize(resource_);
    resize(naturalSize_);
    showPictureFor(devicePixelRatioF());
}

void ImageBox::showPictureFor(qreal ratio)
{
    // The smallest drawing at least as fine as the screen and the zoom, shrunk smoothly where they ask for a
    // size between two: a picture enlarged is soft, one shrunk a little stays sharp.
    constexpr int FinestScale = 3;
    const qreal zoom = std::max(static_cast<qreal>(width()) / naturalSize_.width(),
                                static_cast<qreal>(height()) / naturalSize_.height());
    const int scale = std::clamp(static_cast<int>(std::ceil(ratio * zoom - 0.001)), 1, FinestScale);
    // Each drawing is decoded once for as long as it is the one shown.
    if (scale != drawnScale_) {
        QString name = resource_;
        if (scale > 1)
            name.insert(name.lastIndexOf(u'.'), QStringLiteral("@%1x").arg(scale));
        drawn_ = readEmbeddedPng(name);
        drawnScale_ = scale;
    }
    QImage picture = drawn_;
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (picture.size() != pixels)
        picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    setPixmap(QPixmap::fromImage(picture));
    shownRatio_ = ratio;
    shownSize_ = size();
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(QtCompat::positionOf(*event).toPoint()))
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
    // Moved to a screen of another ratio, or zoomed: the picture for that. Set here, it asks for one paint more.
    if (devicePixelRatioF() != shownRatio_ || size() != shownSize_)
        showPictureFor(devicePixelRatioF());
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusFrame(painter, *this);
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
