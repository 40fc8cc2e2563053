// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// The geometry of the construction, in millimetres: the circle of radius R around the point of incidence,
// the upper circle point (upperLeg, -√(R² - upperLeg²)) above the boundary, the lower one
// (lowerLeg, +√(R² - lowerLeg²)) below it, and n as the ratio of the two legs.

// The lower leg leaves on the other side of the normal: when both legs have one sign it is negated; when
// either is zero or the signs already differ it is kept.
double LowerLegOppositeTo(double upperLeg, double lowerLeg);

// The height of a circle point. None when the leg is longer than the radius (R² - leg² negative), when a
// square leaves the double range, or when the ray through the point would not fit the canvas.
std::optional<double> UpperPointYFor(double radius, double leg);
std::optional<double> LowerPointYFor(double radius, double leg);

// n = |FloorHundredths(upperLeg / lowerLeg)|: the quotient of legs of opposite signs is negative, so n is
// the ratio rounded up to whole hundredths. None when the quotient is not finite (a lower leg of 0 included).
std::optional<double> IndexFromLegs(double upperLeg, double lowerLeg);
