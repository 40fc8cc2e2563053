// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"

#include <QApplication>
#include <QTest>

std::unique_ptr<Form10> shownMainWindow()
{
    // Set before the form is built, so its widgets start out with it.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    auto form = std::make_unique<Form10>();
    form->show();
    // Processes events while waiting, up to Qt's default timeout.
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}
