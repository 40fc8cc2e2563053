// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcement.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *notificationInterface(const QString & /*className*/, QObject *object)
{
    if (auto *announcement = qobject_cast<Announcement *>(object))
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(notificationInterface);
        return true;
    }();
    (void)factoryInstalled;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcement::Announce(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    hide();
    setAccessibleName(text);
    show();
}
