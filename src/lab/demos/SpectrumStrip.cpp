// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpectrumStrip.h"

#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

struct StripStop {
    int column;
    int red, green, blue;
};

// The strip's colours at the columns that fix them; every column in between is interpolated linearly
// and the red of the last stop carries on to the right edge.
constexpr std::array<StripStop, 11> StripStops{{
    {0, 196, 5, 145},    // magenta
    {50, 103, 41, 150},  // violet
    {100, 45, 59, 156},  // dark blue
    {150, 0, 172, 238},  // sky blue
    {200, 1, 169, 146},  // blue-green
    {250, 2, 170, 82},   // green
    {300, 209, 224, 33}, // yellow-green
    {325, 254, 241, 4},  // yellow
    {375, 247, 168, 39}, // orange
    {425, 230, 63, 45},  // red-orange
    {446, 231, 27, 52},  // red
}};

QRgb stripColourAt(int column)
{
    const StripStop &last = StripStops.back();
    if (column >= last.column)
        return qRgb(last.red, last.green, last.blue);
    std::size_t next = 1;
    while (StripStops[next].column <= column)
        ++next;
    const StripStop &from = StripStops[next - 1];
    const StripStop &to = StripStops[next];
    const double t = static_cast<double>(column - from.column) / (to.column - from.column);
    const auto between = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return qRgb(between(from.red, to.red), between(from.green, to.green), between(from.blue, to.blue));
}

} // namespace

QImage SpectrumStripPicture()
{
    QImage strip(SpectrumStripSize, QImage::Format_RGB32);
    std::vector<QRgb> row(static_cast<std::size_t>(strip.width()));
    for (int column = 0; column < strip.width(); ++column)
        row[static_cast<std::size_t>(column)] = stripColourAt(column);
    for (int y = 0; y < strip.height(); ++y)
        std::copy(row.begin(), row.end(), reinterpret_cast<QRgb *>(strip.scanLine(y)));
    return strip;
}
