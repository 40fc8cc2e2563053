// SPDX-License-Identifier: GPL-3.0-or-later
#include "MultiLineField.h"

#include <QFocusEvent>
#include <QMimeData>

#include <algorithm>

MultiLineField::MultiLineField(const QString &text, QWidget *parent) : QPlainTextEdit(text, parent) {}

void MultiLineField::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        selectAll();
}

void MultiLineField::focusOutEvent(QFocusEvent *event)
{
    // A context menu takes the focus for a while and works on the selection.
    if (event->reason() != Qt::PopupFocusReason) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QPlainTextEdit::focusOutEvent(event);
}

void MultiLineField::insertFromMimeData(const QMimeData *source)
{
    const QTextCursor cursor = textCursor();
    // characterCount() counts the separator after the last paragraph, which no text holds.
    const qsizetype kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    const qsizetype room = std::max<qsizetype>(0, MaxLength - kept);
    QString text = source->text();
    if (text.size() <= room) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Cut between characters, not inside a surrogate pair.
    const qsizetype cut = room > 0 && text.at(room - 1).isHighSurrogate() ? room - 1 : room;
    text.truncate(cut);
    QMimeData shortened;
    shortened.setText(text);
    QPlainTextEdit::insertFromMimeData(&shortened);
}
