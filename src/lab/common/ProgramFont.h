// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one face of every text the program shows, on screen and on paper: it has the Cyrillic glyphs.
inline constexpr const char *ProgramFontFamily = "DejaVu Sans";
