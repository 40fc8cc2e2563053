// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Says a text to a screen reader without moving the focus. A screen reader leaves a label or a field without
// the focus unread when its text changes, but speaks a notification each time one is shown: so the text is
// given to an invisible notification object, which is hidden and shown again with it. The object paints
// nothing, takes no focus and lets every click through, so the window looks and works as without it.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget *parent);

    // Shows the notification with this text; a blank text is nothing to say.
    void Announce(const QString &text);
};
