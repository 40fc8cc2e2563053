// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineFieldAccessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>
#include <QVariant>

namespace {

const char *const WholeRunsProperty = "luchegranWholeTextRuns";

class LineFieldInterface : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineFieldInterface(QLineEdit *field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    [[nodiscard]] QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? field()->text() : QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind == QAccessible::Value)
            field()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text, its selection and its caret, as the line edit has them.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
    }
    [[nodiscard]] int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        return startOffset > endOffset ? QString() : field()->text().mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override { return static_cast<int>(field()->text().size()); }

    // An offset of -2 stands for the caret.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(atCaret(offset), boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCaret(offset), boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(atCaret(offset), boundary, startOffset, endOffset);
    }

    // Where a character stands on the screen, worked out from the text's start at the left of the field.
    [[nodiscard]] QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics(field()->font());
        const QString text = field()->text();
        const int left = metrics.horizontalAdvance(text.left(offset));
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 0;
        const QRect area = field()->contentsRect().marginsRemoved(field()->textMargins());
        const QPoint topLeft = field()->mapToGlobal(QPoint(area.left() + left, area.top()));
        return {topLeft, QSize(width, area.height())};
    }
    [[nodiscard]] int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int /*endIndex*/) override { field()->setCursorPosition(startIndex); }

    // The whole text is one run of one look.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        (void)offset;
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override
    {
        field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        field()->setText(field()->text().insert(offset, text));
        field()->setCursorPosition(offset + static_cast<int>(text.size()));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    [[nodiscard]] int atCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// A line edit that takes the focus by the keyboard selects its text before the focus is announced, and a
// screen reader then hears the selection and the focused field: the value twice. Here the text is selected
// just after, once the focus has been announced, or at the next key if that comes first, so that what is
// typed still replaces it.
class SelectionAfterFocus : public QObject {
public:
    explicit SelectionAfterFocus(QLineEdit *field) : QObject(field), field_(field)
    {
        field->installEventFilter(this);
        // At once, but only once the focus has been announced: the events the focus posts come first.
        selectLater_.setSingleShot(true);
        selectLater_.setInterval(0);
        connect(&selectLater_, &QTimer::timeout, this, &SelectionAfterFocus::selectIfPending);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != field_ || passing_)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            return focusIn(static_cast<QFocusEvent *>(event)->reason());
        case QEvent::KeyPress:
            selectIfPending();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
            pending_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    bool focusIn(Qt::FocusReason reason)
    {
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        QFocusEvent withoutSelection(QEvent::FocusIn, Qt::OtherFocusReason);
        passing_ = true;
        QCoreApplication::sendEvent(field_, &withoutSelection);
        passing_ = false;
        pending_ = true;
        selectLater_.start();
        return true;
    }

    void selectIfPending()
    {
        if (!pending_)
            return;
        pending_ = false;
        field_->selectAll();
    }

    QLineEdit *field_;
    bool passing_ = false;
    bool pending_ = false;
    QTimer selectLater_;
};

QAccessibleInterface *lineFieldInterface(const QString & /*className*/, QObject *object)
{
    auto *field = qobject_cast<QLineEdit *>(object);
    if (field != nullptr && field->property(WholeRunsProperty).toBool())
        return new LineFieldInterface(field);
    return nullptr;
}

} // namespace

void ReadWholeToScreenReaders(QLineEdit *field)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(lineFieldInterface);
        return true;
    }();
    (void)factoryInstalled;
    field->setProperty(WholeRunsProperty, true);
    new SelectionAfterFocus(field);
}
