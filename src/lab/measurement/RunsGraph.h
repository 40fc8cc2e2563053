// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RunReport.h"
#include "RunTable.h"

#include <optional>
#include <vector>

// The graph of the runs: each run's upper leg against its lower leg with the box its errors allow, and the
// lines through the origin that n is read from. Only numbers here; the drawing is in RunsGraphDrawing.h.

// One run on the graph, mm. On the graph the legs and errors are lengths, whichever side of the normal the
// legs were measured on.
struct GraphRun {
    double lowerLeg = 0;
    double upperLeg = 0;
    double lowerError = 0;
    double upperError = 0;
    bool operator==(const GraphRun &) const = default;
};

struct RunsGraph {
    enum class OriginLine {
        TooFewRuns,      // fewer than two runs: no slope is read
        ThroughEveryBox, // some line through the origin crosses every error box
        MissesABox,      // no line through the origin crosses them all
    };

    std::vector<GraphRun> points; // absolute values
    // The least-squares line through the origin, the one the table copies; from two runs on.
    std::optional<SlopeFit> fit;
    OriginLine originLine = OriginLine::TooFewRuns;
    // The slopes of the shallowest and the steepest lines through the origin that cross every box: the
    // largest of the boxes' lower slopes (u - Δu) / (l + Δl) and the smallest of their upper slopes
    // (u + Δu) / (l - Δl). Only when such lines exist; a box that reaches l <= 0 bounds no steepest line.
    std::optional<double> shallowest;
    std::optional<double> steepest;
    // Both axes run from 0 to extent mm, with a tick and a number every tickStep mm (10 but on a huge
    // graph, where the step grows 20, 50, 100 … so that the numbers do not crowd).
    double extent = 60;
    double tickStep = 10;
    bool operator==(const RunsGraph &) const = default;
};

RunsGraph RunsGraphOf(const std::vector<GraphRun> &runs);
// Rows 1 to RunCount of the run table, the legs as recorded and their errors.
RunsGraph RunsGraphOfRuns(const RunTable &table);

// n as the graph gives it, the same wherever it is written: the fitted slope to hundredths, and as its ±
// half the range of the extreme slopes, to hundredths too; none where that range is missing.
// The fit's standard error, in thousandths, is another figure and is always written under its own name.
struct SlopeReading {
    double indexN = 0;
    std::optional<double> plusMinus;
    double standardError = 0;
    bool operator==(const SlopeReading &) const = default;
};
// From two runs on.
std::optional<SlopeReading> ReadSlope(const RunsGraph &graph);
