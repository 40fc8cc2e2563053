// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/UserScale.h"
#include "common/Colours.h"
#include "demos/OutgoingRay.h"
#include "demos/PrismRay.h"
#include "measurement/MeasurementDrawings.h"
#include "measurement/MeasurementFrame.h"
#include "measurement/RunReport.h"
#include "measurement/RunsGraph.h"

#include <QImage>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

// The drawings the main canvas shows, each with the numbers it was drawn from.
namespace Drawn {

// What Clear leaves: the boundary and the normal with their ticks and numbers.
struct Axes {
    bool operator==(const Axes &) const = default;
};

// A Start run's construction over the shaded frame, and the run it recorded.
struct Run {
    Construction construction;
    GlassSide glass = GlassSide::Below;
    double indexN = 0;
    double deltaN = 0;
    bool operator==(const Run &) const = default;
};

// Enter in the radius field: the frame with glass below, and the circle.
struct RadiusStep {
    double radius = 0;
    bool operator==(const RadiusStep &) const = default;
};

// Enter in the upper leg's field: its ray and its leg.
struct UpperLegStep {
    double radius = 0;
    double upperLeg = 0;
    double upperPointY = 0;
    bool operator==(const UpperLegStep &) const = default;
};

// Enter in the lower leg's field: both rays and legs again, and n when the lower leg gave one.
struct LowerLegStep {
    Construction construction;
    std::optional<double> indexN;
    bool operator==(const LowerLegStep &) const = default;
};

// A press on the canvas: the ray to the pressed point and the ray that leaves the origin for the n drawn.
struct RayPath {
    float x = 0;
    float y = 0;
    double indexN = 0;
    OutgoingRay ray;
    QRgb colour = 0;
    bool operator==(const RayPath &) const = default;
};

// The comparison chart: each recorded run's n and Δn, and their mean with the last run's Δn.
struct Chart {
    std::vector<double> indexN;
    std::vector<double> deltaN;
    double meanN = 0;
    double meanDeltaN = 0;
    std::optional<SlopeFit> slope;
    bool operator==(const Chart &) const = default;
};

// One frame of the prism animation.
struct PrismFrame {
    PrismRay ray;
    QRgb colour = 0;
    bool operator==(const PrismFrame &) const = default;
};

// The graph of the runs' legs, in a scale of its own.
struct Graph {
    RunsGraph graph;
    bool operator==(const Graph &) const = default;
};

} // namespace Drawn

using Drawing = std::variant<Drawn::Axes, Drawn::Run, Drawn::RadiusStep, Drawn::UpperLegStep, Drawn::LowerLegStep,
                             Drawn::RayPath, Drawn::Chart, Drawn::PrismFrame, Drawn::Graph>;

// Draws one drawing in the canvas's current scale and pen width, with the canvas operations the handlers
// use. Loops count with loopIndex, which is left as the steps leave it.
void Draw(Canvas &canvas, const Drawing &drawing, int &loopIndex);

// The comparison chart of the recorded runs.
Drawn::Chart ChartOfRuns(const RunTable &runs);

// What the main canvas shows: the drawings since it was last erased, in order, each in the scale and pen
// width it was drawn with, over the back colour it was erased to. Everything that needs what is shown
// reads it: the print, the redraw at another pixel ratio, the description for a screen reader.
struct ShownDrawing {
    struct Placed {
        UserRectangle scale;
        int penWidth = 1;
        Drawing drawing;
    };

    QRgb backColour = Colour::White;
    // The pixels of drawings too many to keep one by one, under the rest; null while there are none.
    QImage earlier;
    std::vector<Placed> drawings;

    // Adds a drawing on top. One that repeats an earlier drawing exactly covers it, so the earlier one
    // goes: an animation's frames come round again and again.
    void add(const Placed &placed);

    // The drawings kept one by one before the earliest are taken as pixels.
    static constexpr std::size_t MostDrawings = 1000;
};

// The scale each drawing is drawn in when drawn again: its own, or another that the caller chooses.
using ScaleFor = std::function<UserRectangle(const UserRectangle &)>;

// Erases the canvas to the back colour and draws everything again, each drawing in the scale that
// scaleFor gives for its own. The canvas keeps its scale, pen width and current point.
void DrawAgain(Canvas &canvas, const ShownDrawing &shown, const ScaleFor &scaleFor = {});

// Whether everything shown was drawn in the measurement scale, so that a millimetre of it is a unit.
bool InMeasurementScale(const ShownDrawing &shown);

// What the canvas shows, in words, with the numbers the window shows.
QString DescriptionOf(const ShownDrawing &shown);

// The one line above a print: the program, the date, and what the drawing was made from — the radius,
// the legs, both angles and n ± Δn of the recorded run, as far as the drawing has them.
QString PrintHeading(const ShownDrawing &shown, const QString &date);
