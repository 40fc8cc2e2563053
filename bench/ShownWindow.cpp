// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

std::unique_ptr<Form10> shownMainWindow()
{
    // The window as at its first start, at 100 %, whatever zoom the user running the figures has chosen.
    static const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    auto form = std::make_unique<Form10>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}
