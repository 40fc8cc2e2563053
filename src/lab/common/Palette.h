// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Colours.h"

#include <QRgb>

// The colours a canvas draws in, each named by what it colours, and the narrowest pen it draws with. The
// lab's palette holds the lab's own colours; the contrast palette is for a projector that washes colours
// out: every line, mark and shading stands out at least 3 : 1 from what lies under it, every text 4.5 : 1,
// and every pen is at least 2 pixels wide.
struct Palette {
    QRgb air = Colour::White;
    QRgb glass = Colour::LightGrey;
    // Axes, ticks, the circle, the dots lines start from, outlines, the graph's points and the chart's marks.
    QRgb ink = Colour::Black;
    QRgb text = Colour::Black;
    QRgb ray = Colour::Cyan;
    // The legs, and the graph's fitted line.
    QRgb leg = Colour::Red;
    QRgb lowerBar = Colour::Green; // the chart's bar from n - Δn to n
    QRgb upperBar = Colour::Red;   // and from n to n + Δn
    QRgb errorBox = Colour::LightGrey;
    // What the prism's light grey back colour shows, and the prism's outline, screen and white beam on it.
    QRgb prismGround = Colour::LightGrey;
    QRgb prismInk = Colour::Black;
    QRgb beam = Colour::White;
    int leastPenWidth = 1;
    // Whether a colour that the lab state gives (a pressed ray's, a frame's from the strip) is made to stand
    // out from its ground, keeping its hue.
    bool raisesContrast = false;

    // The back colour as the canvas shows it.
    [[nodiscard]] QRgb ground(QRgb backColour) const;
    // A pressed ray's colour as drawn on that ground.
    [[nodiscard]] QRgb rayPath(QRgb rayColour, QRgb shownGround) const;
    // A prism frame's colour, read from the strip, as drawn on the prism's ground.
    [[nodiscard]] QRgb prismRay(QRgb stripColour) const;
    // The palette for drawing on a ground as shown: on the prism's dark ground, which stays after the
    // animation until Start, a palette that raises contrast draws its ink and texts light and its colours
    // lightened along their hues.
    [[nodiscard]] Palette onGround(QRgb shownGround) const;

    bool operator==(const Palette &) const = default;
};

const Palette &LabPalette();
const Palette &ContrastPalette();

// The least contrast a line, mark or shading keeps with its ground in the contrast palette.
inline constexpr double LeastGraphicContrast = 3;
