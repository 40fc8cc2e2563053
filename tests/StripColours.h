// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <array>

// The spectrum strip's colours at the columns that fix them, left to right; in between they run linearly,
// and the red of column 446 goes on to the strip's right edge at column 598.
struct StripColour {
    const char *name = "";
    int column = 0;
    QColor colour;
};

inline const std::array<StripColour, 11> StripColours{{
    {"magenta", 0, QColor(196, 5, 145)},
    {"violet", 50, QColor(103, 41, 150)},
    {"dark blue", 100, QColor(45, 59, 156)},
    {"sky blue", 150, QColor(0, 172, 238)},
    {"blue-green", 200, QColor(1, 169, 146)},
    {"green", 250, QColor(2, 170, 82)},
    {"yellow-green", 300, QColor(209, 224, 33)},
    {"yellow", 325, QColor(254, 241, 4)},
    {"orange", 375, QColor(247, 168, 39)},
    {"red-orange", 425, QColor(230, 63, 45)},
    {"red", 446, QColor(231, 27, 52)},
}};
