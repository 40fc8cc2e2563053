// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserSettings.h"

#include <QSettings>

namespace UserSettings {

namespace {

// The program's own file, ~/.config/luchegran/luchegran.conf on Linux, whatever the application object says.
const QString Organisation = QStringLiteral("luchegran");
const QString Application = QStringLiteral("luchegran");

const QString ZoomKey = QStringLiteral("window/zoom");
const QString ContrastKey = QStringLiteral("contrast");

bool contrastForThisStart = false;

} // namespace

std::optional<int> Zoom()
{
    const QSettings settings(Organisation, Application);
    bool isNumber = false;
    const int percent = settings.value(ZoomKey).toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return percent;
}

void SetZoom(int percent)
{
    QSettings settings(Organisation, Application);
    settings.setValue(ZoomKey, percent);
}

bool Contrast()
{
    return contrastForThisStart || QSettings(Organisation, Application).value(ContrastKey, false).toBool();
}

void SetContrast(bool on)
{
    contrastForThisStart = false;
    QSettings settings(Organisation, Application);
    settings.setValue(ContrastKey, on);
}

void ContrastForThisStart()
{
    contrastForThisStart = true;
}

} // namespace UserSettings
