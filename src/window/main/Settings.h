// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a user chooses for themselves, kept with the program's organisation and name in the desktop's
// config folder and written as soon as it changes.
namespace Settings {

// The contrast mode: on when kept so, or when this start asked for it on the command line.
bool Contrast();
void SetContrast(bool on);
// The command line's --contrast: on for this start, whatever is kept.
void ContrastForThisStart();

} // namespace Settings
