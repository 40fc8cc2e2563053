// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RunsGraph.h"

#include <QString>
#include <QStringList>

class Canvas;

// The graph of the runs on a canvas. It sets the canvas's scale itself, with y upward: the plot is a square
// from (0, 0) to (extent, extent) in millimetres of leg, at the largest size the canvas leaves beside the
// margins for the texts (which are measured in the canvas's font); the caller erases first.
//
// In order: each run's error box (light grey, outlined), the axes from the origin with a tick and a number
// every tickStep mm ("нижний катет, мм" under the x axis, "верхний катет, мм" above the y axis), the
// shallowest and the steepest lines through the origin dashed in black, the fitted line in red, the runs'
// points, and at the top-left corner the caption.
void DrawRunsGraph(Canvas &canvas, const RunsGraph &graph);

// The caption's lines: n from the slope with its ± as ReadSlope gives them and the least-squares standard
// error under its name, and whatever keeps the graph from giving a range.
QStringList RunsGraphCaption(const RunsGraph &graph);

// The graph in words for a screen reader: the axes, each point with its box, the slope, its range and
// whether a line through the origin crosses every box.
QString RunsGraphDescription(const RunsGraph &graph);
