// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunReport.h"

#include "ChartRows.h"
#include "Refraction.h"
#include "RunErrors.h"
#include "RunsGraph.h"
#include "common/NumberRules.h"

#include <cmath>
#include <numbers>

namespace {

// Angles and the slope are shown to the precision a protractor and a ruler give.
double roundedTo(double x, double step)
{
    return std::round(x / step) * step;
}

QString cell(double x)
{
    return LocaleText(x);
}

// The shallowest and the steepest lines through the origin that cross every run's error box, as the graph
// of the runs dashes them: under n - Δn and n + Δn, with half their difference under Δn.
void appendSlopeRange(RunReportTable &table, const RunsGraph &graph)
{
    if (graph.originLine == RunsGraph::OriginLine::TooFewRuns)
        return;
    const QString label = QStringLiteral("Наклон: наименьший – наибольший");
    if (graph.originLine == RunsGraph::OriginLine::MissesABox) {
        table.rows.append({label,
                           {},
                           {},
                           {},
                           {},
                           {},
                           QStringLiteral("точки не ложатся на прямую через начало координат"),
                           {},
                           {},
                           {},
                           {}});
        return;
    }
    const auto thousandths = [](const std::optional<double> &x) { return x ? cell(roundedTo(*x, 0.001)) : QString(); };
    table.rows.append({label,
                       {},
                       {},
                       {},
                       {},
                       {},
                       {},
                       thousandths(SlopeSpread(graph)),
                       thousandths(graph.shallowest),
                       thousandths(graph.steepest),
                       {}});
}

} // namespace

double AngleFromLeg(double leg, double radius)
{
    return std::asin(std::min(1.0, std::abs(leg) / radius)) * 180 / std::numbers::pi;
}

double AngleInTenths(double leg, double radius)
{
    return roundedTo(AngleFromLeg(leg, radius), 0.1);
}

std::vector<RunReportRow> RunReportRows(const RunTable &runs)
{
    std::vector<RunReportRow> rows;
    for (int i = 1; i <= runs.RunCount; ++i) {
        RunReportRow row;
        row.run = i;
        row.radius = runs.RunRadius[i];
        row.upperLeg = runs.RunUpperLeg[i];
        row.lowerLeg = runs.RunLowerLeg[i];
        row.incidenceDegrees = AngleFromLeg(row.upperLeg, row.radius);
        row.refractionDegrees = AngleFromLeg(row.lowerLeg, row.radius);
        row.indexN = runs.RunN[i];
        row.deltaN = runs.RunDeltaN[i];
        row.relativeError = RelativeError(runs.RunUpperErr[i], runs.RunLowerErr[i], row.upperLeg, row.lowerLeg);
        rows.push_back(row);
    }
    return rows;
}

std::optional<SlopeFit> SlopeThroughOrigin(const std::vector<std::pair<double, double>> &upperAndLowerLegs)
{
    const auto k = static_cast<double>(upperAndLowerLegs.size());
    if (k < 2)
        return std::nullopt;
    double sumUpperLower = 0;
    double sumLowerSquared = 0;
    for (const auto &[upper, lower] : upperAndLowerLegs) {
        sumUpperLower += std::abs(upper) * std::abs(lower);
        sumLowerSquared += lower * lower;
    }
    if (!(sumLowerSquared > 0) || !std::isfinite(sumUpperLower) || !std::isfinite(sumLowerSquared))
        return std::nullopt;
    const double slope = sumUpperLower / sumLowerSquared;
    double sumResidualSquared = 0;
    for (const auto &[upper, lower] : upperAndLowerLegs) {
        const double residual = std::abs(upper) - slope * std::abs(lower);
        sumResidualSquared += residual * residual;
    }
    const double standardError = std::sqrt(sumResidualSquared / ((k - 1) * sumLowerSquared));
    if (!std::isfinite(slope) || !std::isfinite(standardError))
        return std::nullopt;
    return SlopeFit{slope, standardError};
}

std::optional<SlopeFit> SlopeOfRuns(const RunTable &runs)
{
    std::vector<std::pair<double, double>> legs;
    for (int i = 1; i <= runs.RunCount; ++i)
        legs.emplace_back(runs.RunUpperLeg[i], runs.RunLowerLeg[i]);
    return SlopeThroughOrigin(legs);
}

SlopeFit RoundedSlope(const SlopeFit &slope)
{
    return {roundedTo(slope.indexN, 0.001), roundedTo(slope.standardError, 0.001)};
}

RunReportTable RunReport(const RunTable &runs)
{
    RunReportTable table;
    table.header = QStringList{QStringLiteral("№"),
                               QStringLiteral("Радиус, мм"),
                               QStringLiteral("Верхний катет, мм"),
                               QStringLiteral("Нижний катет, мм"),
                               QStringLiteral("Угол падения, °"),
                               QStringLiteral("Угол преломления, °"),
                               QStringLiteral("n"),
                               QStringLiteral("Δn"),
                               QStringLiteral("n − Δn"),
                               QStringLiteral("n + Δn"),
                               QStringLiteral("Относительная погрешность")};

    double sumOfN = 0;
    for (const RunReportRow &row : RunReportRows(runs)) {
        table.rows.append({QString::number(row.run), cell(row.radius), cell(row.upperLeg), cell(row.lowerLeg),
                           cell(roundedTo(row.incidenceDegrees, 0.1)), cell(roundedTo(row.refractionDegrees, 0.1)),
                           cell(row.indexN), cell(row.deltaN), cell(row.indexN - row.deltaN),
                           cell(row.indexN + row.deltaN), cell(row.relativeError)});
        sumOfN += row.indexN;
    }
    if (runs.RunCount == 0)
        return table;

    // The mean's interval is the last run's Δn, as on the chart.
    const double mean = MeanOfRuns(sumOfN, runs.RunCount);
    const double lastDelta = runs.RunDeltaNCopy[runs.RunCount];
    table.rows.append({QStringLiteral("Среднее"),
                       {},
                       {},
                       {},
                       {},
                       {},
                       cell(mean),
                       cell(lastDelta),
                       cell(mean - lastDelta),
                       cell(mean + lastDelta),
                       {}});

    if (const auto slope = SlopeOfRuns(runs)) {
        const auto [n, error] = RoundedSlope(*slope);
        table.rows.append({QStringLiteral("По наклону"),
                           {},
                           {},
                           {},
                           {},
                           {},
                           cell(n),
                           cell(error),
                           cell(n - error),
                           cell(n + error),
                           {}});
    }
    appendSlopeRange(table, RunsGraphOfRuns(runs));
    return table;
}

QString TabSeparated(const RunReportTable &table)
{
    QString text = table.header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QStringList &row : table.rows)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QString HtmlTable(const RunReportTable &table)
{
    const auto cells = [](const QStringList &texts, const QString &tag) {
        QString line = QStringLiteral("<tr>");
        for (const QString &text : texts)
            line += QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
        return line + QStringLiteral("</tr>\n");
    };
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    html += cells(table.header, QStringLiteral("th"));
    for (const QStringList &row : table.rows)
        html += cells(row, QStringLiteral("td"));
    return html + QStringLiteral("</table>\n");
}
