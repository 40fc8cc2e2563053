// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RunTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The recorded runs as a table a pupil hands in: one row per run, the mean as the chart draws it, and n
// from the slope of all runs' legs.

// One recorded run in the report; the legs are as recorded (the lower one with the sign opposite to the
// upper one), the angles in degrees from the legs over the radius.
struct RunReportRow {
    int run = 0;
    double radius = 0;
    double upperLeg = 0;
    double lowerLeg = 0;
    double incidenceDegrees = 0;
    double refractionDegrees = 0;
    double indexN = 0;
    double deltaN = 0;
    double relativeError = 0;
};

std::vector<RunReportRow> RunReportRows(const RunTable &runs);

// The angle whose sine is |leg| / radius, in degrees.
double AngleFromLeg(double leg, double radius);

// n as the slope of the least-squares line through the origin of the upper legs against the lower legs
// (absolute values), with its standard error; none for fewer than two runs or lower legs all zero.
struct SlopeFit {
    double indexN = 0;
    double standardError = 0;
    bool operator==(const SlopeFit &) const = default;
};
std::optional<SlopeFit> SlopeThroughOrigin(const std::vector<std::pair<double, double>> &upperAndLowerLegs);
std::optional<SlopeFit> SlopeOfRuns(const RunTable &runs);

// The table's texts, each number to the places of its column (NumberTexts.h): a header row, the runs, the
// mean with the last run's Δn, and from two runs on n from the slope with the graph's ±, the slope's
// standard error in a row of its own, and the extreme slopes.
struct RunReportTable {
    QStringList header;
    QList<QStringList> rows;
};
RunReportTable RunReport(const RunTable &runs);

// For a spreadsheet: one line per row, cells separated by tabs.
QString TabSeparated(const RunReportTable &table);
// For a word processor: an HTML table with the header row as header cells.
QString HtmlTable(const RunReportTable &table);
