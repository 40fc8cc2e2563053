// SPDX-License-Identifier: GPL-3.0-or-later
#include "Palette.h"

#include <QColor>

#include <algorithm>
#include <cmath>

using namespace Colour;

namespace {

// Each was measured against what it is drawn on: white air and the glass's mid grey, or the prism's black.
Palette contrastPalette()
{
    Palette palette;
    palette.glass = 0xff909090;    // 3.2 : 1 to the air; black text on it 6.6 : 1
    palette.ray = 0xff0000cc;      // 3.5 : 1 on the glass, 11 : 1 on the air
    palette.leg = 0xff800000;      // 3.4 : 1 on the glass, 11 : 1 on the air
    palette.lowerBar = 0xff008000; // 5.1 : 1 on white
    palette.errorBox = palette.glass;
    // A dark ground keeps the spectrum's hues bright.
    palette.prismGround = Black;
    palette.prismInk = White;
    palette.leastPenWidth = 2;
    palette.raisesContrast = true;
    return palette;
}

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

const Palette &LabPalette()
{
    static const Palette palette;
    return palette;
}

const Palette &ContrastPalette()
{
    static const Palette palette = contrastPalette();
    return palette;
}

namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double relativeLuminance(QRgb colour)
{
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrastRatio(QRgb first, QRgb second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The colour with its hue and saturation, lighter or darker as far as it takes to stand out from the ground
// by the given ratio; the colour itself when it already does.
QRgb standingOut(QRgb colour, QRgb ground, double ratio = LeastGraphicContrast)
{
    if (contrastRatio(colour, ground) >= ratio)
        return colour;
    const QColor start = QColor::fromRgb(colour).toHsl();
    // Away from the ground: lighter on a dark one, darker on a light one, in whole steps of lightness.
    const bool lighter = relativeLuminance(ground) < 0.18;
    const auto at = [&start](int lightness) {
        return QColor::fromHsl(start.hslHue(), start.hslSaturation(), lightness).rgb() | OpaqueAlpha;
    };
    int lightness = start.lightness();
    while (lightness > 0 && lightness < 255 && contrastRatio(at(lightness), ground) < ratio)
        lightness += lighter ? 1 : -1;
    return at(lightness);
}

} // namespace

QRgb Palette::ground(QRgb backColour) const
{
    // The prism's set-up is what makes the canvas light grey.
    return backColour == LightGrey ? prismGround : backColour;
}

QRgb Palette::rayPath(QRgb rayColour, QRgb shownGround) const
{
    if (!raisesContrast)
        return rayColour;
    // The demonstration's red and cyan are the construction's leg and ray colours.
    if (rayColour == Red)
        rayColour = leg;
    else if (rayColour == Cyan)
        rayColour = ray;
    return standingOut(rayColour, shownGround);
}

QRgb Palette::prismRay(QRgb stripColour) const
{
    return raisesContrast ? standingOut(stripColour, prismGround) : stripColour;
}

Palette Palette::onGround(QRgb shownGround) const
{
    if (!raisesContrast || contrastRatio(shownGround, Black) >= contrastRatio(shownGround, White))
        return *this;
    Palette light = *this;
    light.ink = White;
    light.text = White;
    for (QRgb *colour : {&light.ray, &light.leg, &light.lowerBar, &light.upperBar, &light.errorBox})
        *colour = standingOut(*colour, shownGround);
    return light;
}
