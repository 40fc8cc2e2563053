// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

// The spectrum strip under the prism, whose colours the animation's ray takes: one colour per column, the
// same in every row, from magenta on the left through the spectrum to red, and the red on to the right edge.
// Drawn from its numbers at start, which costs less than reading the picture it is committed as.
inline constexpr QSize SpectrumStripSize(599, 80);
QImage SpectrumStripPicture();
