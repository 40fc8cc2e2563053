// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MeasurementDrawings.h"
#include "RunReport.h"

#include <QString>

#include <optional>
#include <span>

// What the main canvas shows, in words, for a screen reader: one text per picture, with the numbers written
// as NumberTexts.h writes them. The scene puts them together from what it shows; no handler describes the canvas.
namespace CanvasDescription {

// n as a screen reader hears it wherever the result field shows it: "n= 1,48".
QString HeardIndex(double indexN);

// Nothing drawn.
QString Blank();

// The boundary and the normal with their ticks and numbers, no media: what Clear leaves.
QString Axes();

// A Start run's picture: the media, the frame, the circle, both rays with their legs, n and Δn.
QString Run(const Construction &construction, double indexN, double deltaN, GlassSide glass);

// The stepwise construction as far as it is drawn: the frame and the circle, then the upper ray and leg,
// then both rays and legs, with n when the lower leg gave one, over the media as the frame shades them.
QString Stepwise(double radius, std::optional<double> upperLeg, std::optional<double> lowerLeg,
                 std::optional<double> indexN, GlassSide glass = GlassSide::Below);

// The comparison chart: each recorded run's n with its interval n - Δn to n + Δn, and their mean with the
// last run's Δn, as the chart's rows show them; from two runs on also n from the slope of their legs.
QString Chart(std::span<const double> indexN, std::span<const double> deltaN, double meanN, double meanDeltaN,
              const std::optional<SlopeFit> &slope);

// What the chart's button confirms once the chart is drawn: how many runs it compares and their mean.
QString ChartSummary(std::size_t runCount, double meanN);

} // namespace CanvasDescription
