// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

// A multi-line text box that holds at most as many characters as a single-line one does by default: text
// pasted or dropped into it is cut to the room left, as QLineEdit cuts it. Typing is left as it is. Like a
// line edit, it selects its whole text when the focus comes by the keyboard, so that what is typed replaces
// it, and lets the selection go when the focus leaves; a click leaves the caret where it was put.
class MultiLineField : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr qsizetype MaxLength = 32767;

    MultiLineField(const QString &text, QWidget *parent);

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
