// SPDX-License-Identifier: GPL-3.0-or-later
#include "Settings.h"

#include <QSettings>

namespace Settings {

namespace {

const QString ContrastKey = QStringLiteral("contrast");

bool contrastForThisStart = false;

const QString Organisation = QStringLiteral("luchegran");
const QString Program = QStringLiteral("luchegran");

} // namespace

bool Contrast()
{
    return contrastForThisStart || QSettings(Organisation, Program).value(ContrastKey, false).toBool();
}

void SetContrast(bool on)
{
    contrastForThisStart = false;
    QSettings settings(Organisation, Program);
    settings.setValue(ContrastKey, on);
}

void ContrastForThisStart()
{
    contrastForThisStart = true;
}

} // namespace Settings
