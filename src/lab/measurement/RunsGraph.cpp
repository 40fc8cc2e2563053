// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunsGraph.h"

#include "common/NumberTexts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double EmptyExtentMm = 60;
constexpr double FirstTickStepMm = 10;
// More numbers than this along an axis run into each other.
constexpr double MostTicks = 12;
// Room beyond the farthest box, so that no box touches the frame's edge.
constexpr double ExtentMargin = 1.1;

double roundedUpTo(double x, double step)
{
    return std::ceil(x / step) * step;
}

void setExtent(RunsGraph &graph, double reach)
{
    double wanted = reach > 0 && std::isfinite(reach) ? reach * ExtentMargin : EmptyExtentMm;
    if (!std::isfinite(wanted))
        wanted = reach;
    // 10, 20, 50, 100, 200, 500 … mm.
    double step = FirstTickStepMm;
    for (int stage = 0; roundedUpTo(wanted, step) / step > MostTicks; ++stage)
        step *= stage % 3 == 1 ? 2.5 : 2;
    const double extent = roundedUpTo(wanted, step);
    graph.extent = std::isfinite(extent) ? extent : wanted;
    graph.tickStep = step;
}

void setSlopeBounds(RunsGraph &graph)
{
    std::optional<double> shallowest;
    std::optional<double> steepest;
    bool missed = false;
    for (const GraphRun &box : graph.points) {
        const double nearX = box.lowerLeg - box.lowerError;
        const double farX = box.lowerLeg + box.lowerError;
        const double bottom = box.upperLeg - box.upperError;
        const double top = box.upperLeg + box.upperError;
        if (farX > 0)
            shallowest = std::max(shallowest.value_or(bottom / farX), bottom / farX);
        else if (bottom > 0)
            missed = true; // a box standing on the upright axis above the origin
        if (nearX > 0)
            steepest = std::min(steepest.value_or(top / nearX), top / nearX);
    }
    if (missed || (shallowest && steepest && *shallowest > *steepest)) {
        graph.originLine = RunsGraph::OriginLine::MissesABox;
        return;
    }
    graph.originLine = RunsGraph::OriginLine::ThroughEveryBox;
    graph.shallowest = shallowest;
    graph.steepest = steepest;
}

// The ± of n from the slope: half the difference of the steepest and the shallowest slopes, when both exist.
std::optional<double> slopeSpread(const RunsGraph &graph)
{
    if (!graph.shallowest || !graph.steepest)
        return std::nullopt;
    return (*graph.steepest - *graph.shallowest) / 2;
}

} // namespace

RunsGraph RunsGraphOf(const std::vector<GraphRun> &runs)
{
    RunsGraph graph;
    double reach = 0;
    std::vector<std::pair<double, double>> upperAndLowerLegs;
    for (const GraphRun &run : runs) {
        const GraphRun point{std::abs(run.lowerLeg), std::abs(run.upperLeg), std::abs(run.lowerError),
                             std::abs(run.upperError)};
        graph.points.push_back(point);
        reach = std::max({reach, point.lowerLeg + point.lowerError, point.upperLeg + point.upperError});
        upperAndLowerLegs.emplace_back(point.upperLeg, point.lowerLeg);
    }
    setExtent(graph, reach);
    if (graph.points.size() < 2)
        return graph;
    graph.fit = SlopeThroughOrigin(upperAndLowerLegs);
    setSlopeBounds(graph);
    return graph;
}

RunsGraph RunsGraphOfRuns(const RunTable &table)
{
    std::vector<GraphRun> runs;
    for (int i = 1; i <= table.RunCount; ++i)
        runs.push_back({table.RunLowerLeg[i], table.RunUpperLeg[i], table.RunLowerErr[i], table.RunUpperErr[i]});
    return RunsGraphOf(runs);
}

std::optional<SlopeReading> ReadSlope(const RunsGraph &graph)
{
    if (!graph.fit)
        return std::nullopt;
    SlopeReading reading{RoundedTo(graph.fit->indexN, IndexPlaces), std::nullopt,
                         RoundedTo(graph.fit->standardError, SlopePlaces)};
    if (const auto spread = slopeSpread(graph))
        reading.plusMinus = RoundedTo(*spread, IndexPlaces);
    return reading;
}
