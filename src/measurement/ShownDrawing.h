// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MeasurementDrawings.h"

#include <utility>
#include <vector>

class Canvas;

// What the main canvas shows when it shows the measurement frame, kept as the drawings that made it, so
// that the same picture can be drawn again on another canvas: on paper, one unit to the millimetre.
struct ShownDrawing {
    enum class Kind {
        Other,    // a blank canvas, the chart, a demonstration: only its pixels say what it is
        Frame,    // the axes and ticks that Clear leaves
        Run,      // a Start run's construction
        Stepwise, // the radius step's frame and circle
    };
    Kind kind = Kind::Other;
    Construction construction; // the radius and the legs the picture was drawn from
    bool upperLegKnown = false;
    bool lowerLegKnown = false;
    bool glassBelow = true;
    // The ray-and-leg steps drawn over it since, in order: (leg, point's height).
    std::vector<std::pair<double, double>> raySteps;

    [[nodiscard]] bool showsFrame() const { return kind != Kind::Other; }

    // A leg step's ray and leg drawn over the frame; over anything else it is only pixels.
    void addRayStep(double leg, double pointY);
};

// Draws the picture again in the canvas's current scale, as the handlers drew it.
void DrawShown(Canvas &canvas, const ShownDrawing &shown);
