// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownDrawing.h"

#include "canvas/Canvas.h"
#include "common/NumberRules.h"
#include "common/NumberTexts.h"
#include "demos/DemoDescriptions.h"
#include "demos/DemoDrawings.h"
#include "measurement/CanvasDescriptions.h"
#include "measurement/ChartRows.h"
#include "measurement/RunsGraphDrawing.h"

#include <QStringList>

#include <algorithm>

namespace {

template <typename... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

void drawChart(Canvas &canvas, const Drawn::Chart &chart, int &loopIndex)
{
    const auto runCount = static_cast<int>(chart.indexN.size());
    for (loopIndex = 1; loopIndex <= runCount; ++loopIndex) {
        const auto i = static_cast<std::size_t>(loopIndex - 1);
        DrawResultRow(canvas, RunRow(chart.indexN[i], chart.deltaN[i], loopIndex), PrintNumber(chart.indexN[i]));
        if (loopIndex == runCount) {
            DrawResultRow(canvas, MeanRow(chart.meanN, chart.meanDeltaN, runCount),
                          PrintNumber(chart.meanN) + QStringLiteral("ср."));
        }
    }
}

} // namespace

void Draw(Canvas &canvas, const Drawing &drawing, int &loopIndex)
{
    std::visit(Overloaded{
                   [&](const Drawn::Axes &) {
                       DrawAxisLines(canvas);
                       DrawTicks(canvas, loopIndex);
                   },
                   [&](const Drawn::Run &run) { DrawRunConstruction(canvas, run.construction, run.glass, loopIndex); },
                   [&](const Drawn::RadiusStep &step) { DrawRadiusStep(canvas, step.radius, loopIndex); },
                   [&](const Drawn::UpperLegStep &step) { DrawRayAndLeg(canvas, step.upperLeg, step.upperPointY); },
                   [&](const Drawn::LowerLegStep &step) {
                       const Construction &c = step.construction;
                       DrawRayAndLeg(canvas, c.upperLeg, c.upperPointY);
                       DrawRayAndLeg(canvas, c.lowerLeg, c.lowerPointY);
                   },
                   [&](const Drawn::RayPath &path) { DrawRayPath(canvas, path.x, path.y, path.ray, path.colour); },
                   [&](const Drawn::Chart &chart) { drawChart(canvas, chart, loopIndex); },
                   [&](const Drawn::PrismFrame &frame) { DrawPrismFrame(canvas, frame.ray, frame.colour); },
                   [&](const Drawn::Graph &graph) { DrawRunsGraph(canvas, graph.graph); },
               },
               drawing);
}

Drawn::Chart ChartOfRuns(const RunTable &runs)
{
    Drawn::Chart chart;
    const int count = runs.RunCount;
    const auto indexN = runs.RunN.first(count);
    const auto deltaN = runs.RunDeltaN.first(count);
    chart.indexN.assign(indexN.begin(), indexN.end());
    chart.deltaN.assign(deltaN.begin(), deltaN.end());
    if (count > 0) {
        double sumOfN = 0;
        for (const double n : indexN)
            sumOfN += n;
        chart.meanN = MeanOfRuns(sumOfN, count);
        chart.meanDeltaN = runs.RunDeltaNCopy[count];
    }
    chart.slope = SlopeOfRuns(runs);
    return chart;
}

void ShownDrawing::add(const Placed &placed)
{
    const auto same = [&placed](const Placed &earlier) {
        return earlier.scale == placed.scale && earlier.penWidth == placed.penWidth &&
               earlier.drawing == placed.drawing;
    };
    if (const auto repeated = std::find_if(drawings.begin(), drawings.end(), same); repeated != drawings.end())
        drawings.erase(repeated);
    drawings.push_back(placed);
}

void DrawAgain(Canvas &canvas, const ShownDrawing &shown, const ScaleFor &scaleFor)
{
    const UserRectangle scale = canvas.UserRect();
    const int penWidth = canvas.PenWidth();
    const double x = canvas.CurrentX();
    const double y = canvas.CurrentY();

    canvas.SetBackColor(shown.backColour);
    if (!shown.earlier.isNull())
        canvas.ShowPixels(shown.earlier);
    // The loops need a counter; this one belongs to the drawing again, not to the window.
    int loopIndex = 0;
    for (const ShownDrawing::Placed &placed : shown.drawings) {
        canvas.SetScale(scaleFor ? scaleFor(placed.scale) : placed.scale);
        canvas.SetPenWidth(placed.penWidth);
        Draw(canvas, placed.drawing, loopIndex);
    }

    canvas.SetScale(scale);
    canvas.SetPenWidth(penWidth);
    canvas.MoveTo(x, y);
}

bool InMeasurementScale(const ShownDrawing &shown)
{
    return shown.earlier.isNull() && !shown.drawings.empty() &&
           std::all_of(shown.drawings.begin(), shown.drawings.end(), [](const ShownDrawing::Placed &placed) {
               return placed.scale == MeasurementScale && !std::holds_alternative<Drawn::Graph>(placed.drawing);
           });
}

namespace {

// The stepwise construction as far as its steps have come since the radius was confirmed.
struct StepsSoFar {
    double radius = 0;
    std::optional<double> upperLeg;
    std::optional<double> lowerLeg;
    std::optional<double> indexN;
};

// The latest recorded run among the drawings, if the canvas still shows it.
const Drawn::Run *shownRun(const ShownDrawing &shown)
{
    const auto latest = std::find_if(shown.drawings.rbegin(), shown.drawings.rend(), [](const auto &placed) {
        return std::holds_alternative<Drawn::Run>(placed.drawing);
    });
    return latest == shown.drawings.rend() ? nullptr : &std::get<Drawn::Run>(latest->drawing);
}

} // namespace

QString DescriptionOf(const ShownDrawing &shown)
{
    QString base;
    QString ray;
    StepsSoFar steps;
    for (const ShownDrawing::Placed &placed : shown.drawings) {
        std::visit(
            Overloaded{
                [&](const Drawn::Axes &) { base = CanvasDescription::Axes(); },
                [&](const Drawn::Run &run) {
                    base = CanvasDescription::Run(run.construction, run.indexN, run.deltaN, run.glass);
                },
                [&](const Drawn::RadiusStep &step) {
                    steps = StepsSoFar{step.radius, {}, {}, {}};
                },
                [&](const Drawn::UpperLegStep &step) {
                    steps.radius = step.radius;
                    steps.upperLeg = step.upperLeg;
                },
                [&](const Drawn::LowerLegStep &step) {
                    steps.radius = step.construction.radius;
                    steps.upperLeg = step.construction.upperLeg;
                    steps.lowerLeg = step.construction.lowerLeg;
                    if (step.indexN)
                        steps.indexN = step.indexN;
                },
                [&](const Drawn::RayPath &path) { ray = RayPathDescription(path.x, path.y, path.indexN, path.ray); },
                [&](const Drawn::Chart &chart) {
                    base = CanvasDescription::Chart(chart.indexN, chart.deltaN, chart.meanN, chart.meanDeltaN,
                                                    chart.slope);
                },
                [&](const Drawn::PrismFrame &) { base = PrismDescription(); },
                [&](const Drawn::Graph &graph) { base = RunsGraphDescription(graph.graph); },
            },
            placed.drawing);
        if (std::holds_alternative<Drawn::RadiusStep>(placed.drawing) ||
            std::holds_alternative<Drawn::UpperLegStep>(placed.drawing) ||
            std::holds_alternative<Drawn::LowerLegStep>(placed.drawing))
            base = CanvasDescription::Stepwise(steps.radius, steps.upperLeg, steps.lowerLeg, steps.indexN);
    }
    QStringList parts;
    for (const QString &part : {base, ray}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.isEmpty() ? CanvasDescription::Blank() : parts.join(QLatin1Char(' '));
}

namespace {

// The measurements a drawing was made from, as far as it has them.
QString measurementsOf(const ShownDrawing &shown)
{
    QString heading;
    StepsSoFar steps;
    std::optional<double> deltaN;
    if (const Drawn::Run *run = shownRun(shown)) {
        const Construction &c = run->construction;
        steps = StepsSoFar{c.radius, c.upperLeg, c.lowerLeg, run->indexN};
        deltaN = run->deltaN;
    } else {
        for (const ShownDrawing::Placed &placed : shown.drawings) {
            if (const auto *radiusStep = std::get_if<Drawn::RadiusStep>(&placed.drawing))
                steps = StepsSoFar{radiusStep->radius, {}, {}, {}};
            else if (const auto *upper = std::get_if<Drawn::UpperLegStep>(&placed.drawing))
                steps.upperLeg = upper->upperLeg;
            else if (const auto *lower = std::get_if<Drawn::LowerLegStep>(&placed.drawing))
                steps = StepsSoFar{lower->construction.radius, lower->construction.upperLeg,
                                   lower->construction.lowerLeg, lower->indexN};
        }
        if (steps.radius == 0)
            return heading;
    }
    heading += QStringLiteral(" · R = %1 мм").arg(MeasuredNumber(steps.radius));
    if (steps.upperLeg)
        heading += QStringLiteral(", верхний катет %1 мм").arg(MeasuredNumber(*steps.upperLeg));
    if (steps.lowerLeg)
        heading += QStringLiteral(", нижний катет %1 мм").arg(MeasuredNumber(*steps.lowerLeg));
    if (steps.upperLeg)
        heading += QStringLiteral(" · угол падения %1°").arg(AngleNumber(AngleFromLeg(*steps.upperLeg, steps.radius)));
    if (steps.lowerLeg) {
        heading +=
            QStringLiteral(", угол преломления %1°").arg(AngleNumber(AngleFromLeg(*steps.lowerLeg, steps.radius)));
    }
    if (steps.indexN && deltaN)
        heading += QStringLiteral(" · n = %1 ± %2").arg(IndexNumber(*steps.indexN), IndexNumber(*deltaN));
    else if (steps.indexN)
        heading += QStringLiteral(" · n = %1").arg(IndexNumber(*steps.indexN));
    return heading;
}

} // namespace

QString PrintHeading(const ShownDrawing &shown, const QString &date)
{
    QString heading = QStringLiteral("Лучегран, ") + date + measurementsOf(shown);
    if (!InMeasurementScale(shown))
        heading += QStringLiteral(" · не в натуральную величину");
    return heading;
}
