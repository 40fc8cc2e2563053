// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunReport.h"

#include "ChartRows.h"
#include "Refraction.h"
#include "RunErrors.h"
#include "RunsGraph.h"
#include "common/NumberTexts.h"

#include <cmath>
#include <numbers>

namespace {

// A row under the runs: its label, then n, its ± and the ends of n ± Δn in the columns of the runs' own; the
// rest empty. A ± that is missing leaves its three cells empty.
QStringList rowUnderTheRuns(const QString &label, double indexN, std::optional<double> plusMinus)
{
    QStringList row{label, {}, {}, {}, {}, {}, IndexNumber(indexN), {}, {}, {}, {}};
    if (plusMinus) {
        row[7] = IndexNumber(*plusMinus);
        row[8] = IndexNumber(indexN - *plusMinus);
        row[9] = IndexNumber(indexN + *plusMinus);
    }
    return row;
}

// n from the slope with the graph's ±, the fit's standard error under its own name in the column of errors,
// and the shallowest and the steepest lines through the origin that cross every run's error box, as the
// graph dashes them, under n - Δn and n + Δn.
void appendSlopeRows(RunReportTable &table, const RunsGraph &graph)
{
    if (graph.originLine == RunsGraph::OriginLine::TooFewRuns)
        return;
    if (const auto slope = ReadSlope(graph)) {
        table.rows.append(rowUnderTheRuns(QStringLiteral("По наклону"), slope->indexN, slope->plusMinus));
        table.rows.append({QStringLiteral("Стандартная ошибка наклона"),
                           {},
                           {},
                           {},
                           {},
                           {},
                           {},
                           SlopeNumber(slope->standardError),
                           {},
                           {},
                           {}});
    }
    QStringList range{QStringLiteral("Наклон: наименьший – наибольший"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    if (graph.originLine == RunsGraph::OriginLine::MissesABox) {
        range[6] = QStringLiteral("точки не ложатся на прямую через начало координат");
    } else {
        range[8] = graph.shallowest ? SlopeNumber(*graph.shallowest) : QString();
        range[9] = graph.steepest ? SlopeNumber(*graph.steepest) : QString();
    }
    table.rows.append(range);
}

} // namespace

double AngleFromLeg(double leg, double radius)
{
    return std::asin(std::min(1.0, std::abs(leg) / radius)) * 180 / std::numbers::pi;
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
        table.rows.append({QString::number(row.run), MeasuredNumber(row.radius), MeasuredNumber(row.upperLeg),
                           MeasuredNumber(row.lowerLeg), AngleNumber(row.incidenceDegrees),
                           AngleNumber(row.refractionDegrees), IndexNumber(row.indexN), IndexNumber(row.deltaN),
                           IndexNumber(row.indexN - row.deltaN), IndexNumber(row.indexN + row.deltaN),
                           IndexNumber(row.relativeError)});
        sumOfN += row.indexN;
    }
    if (runs.RunCount == 0)
        return table;

    // The mean's interval is the last run's Δn, as on the chart.
    table.rows.append(rowUnderTheRuns(QStringLiteral("Среднее"), MeanOfRuns(sumOfN, runs.RunCount),
                                      runs.RunDeltaNCopy[runs.RunCount]));
    appendSlopeRows(table, RunsGraphOfRuns(runs));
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
