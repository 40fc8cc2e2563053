// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// What a user chooses for themselves, kept with QSettings in the desktop's config folder under the program's
// name, written when it changes and read at the next start.
namespace UserSettings {

// The zoom of the window in percent, when the user has chosen one.
[[nodiscard]] std::optional<int> Zoom();
void SetZoom(int percent);

// The contrast mode: on when kept so, or when this start asked for it on the command line.
[[nodiscard]] bool Contrast();
void SetContrast(bool on);
// The command line's --contrast: on for this start, whatever is kept.
void ContrastForThisStart();

} // namespace UserSettings
