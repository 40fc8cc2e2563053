// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabReport.h"

#include "PaperLayout.h"
#include "canvas/Canvas.h"
#include "common/NumberTexts.h"
#include "measurement/ChartRows.h"
#include "measurement/MeasurementFrame.h"
#include "measurement/Refraction.h"
#include "measurement/RunReport.h"
#include "measurement/RunsGraph.h"
#include "measurement/RunsGraphDrawing.h"
#include "scene/Scene.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// The heading's second line: the pupil's name, the class and the date, leaving out what is empty.
QString reportWhoAndWhen(const Pupil &pupil, const QString &date)
{
    QStringList parts;
    for (const QString &part : {pupil.name.trimmed(), pupil.className.trimmed(), date}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(" · "));
}

constexpr double TitlePoints = 14;
constexpr double LinePoints = 11;
constexpr double TablePoints = 7.5;
constexpr double GapMm = 4;
// The graph as large as the page leaves it, but no larger than a hand's span, and on a page of its own
// where less than this is left.
constexpr double GraphMostMm = 150;
constexpr double GraphLeastMm = 90;

const QString Title = QStringLiteral("Лучегран — измерение показателя преломления стекла");
const QString NoRuns = QStringLiteral("Нет измерений");

// Each "n = 1,48 ± 0,13" of a line stays on one line of the paper.
QString valuesKeptWhole(QString text)
{
    static const QRegularExpression value(QStringLiteral("n = -?[\\d,]+( ± -?[\\d,]+)?"));
    for (QRegularExpressionMatchIterator matches = value.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        text.replace(match.capturedStart(), match.capturedLength(),
                     match.captured().replace(QLatin1Char(' '), QChar::Nbsp));
    }
    return text;
}

// The last recorded run as Start drew it.
Scene lastRunShown(const RunTable &runs)
{
    const int i = runs.RunCount;
    const double radius = runs.RunRadius[i];
    const double upperLeg = runs.RunUpperLeg[i];
    const double lowerLeg = runs.RunLowerLeg[i];
    const Construction construction{radius, upperLeg, UpperPointYFor(radius, upperLeg).value_or(0), lowerLeg,
                                    LowerPointYFor(radius, lowerLeg).value_or(0)};
    Scene shown;
    // One drawing: the scene never keeps it as pixels, so the canvas it is shown on needs no size.
    const Canvas unsized(QSize(), 1);
    shown.add(
        {MeasurementScale, 1, Drawn::Run{construction, GlassSideFor(runs.RunN[i]), runs.RunN[i], runs.RunDeltaN[i]}},
        unsized);
    return shown;
}

class ReportPrinter {
public:
    ReportPrinter(QPagedPaintDevice &device, QPainter &painter, const LabReport &report, const RunTable &runs)
        : device_(device), painter_(painter), report_(report), runs_(runs), flow_(device),
          logicalPerMm_(report.canvasSize.height() / (MeasurementScale.y2 - MeasurementScale.y1))
    {
    }

    void print()
    {
        QFont title = PaperFont(TitlePoints);
        title.setBold(true);
        DrawParagraph(painter_, flow_, Title, title, 0);
        DrawParagraph(painter_, flow_, reportWhoAndWhen(report_.pupil, report_.date), PaperFont(LinePoints), gap());
        if (runs_.RunCount == 0) {
            DrawParagraph(painter_, flow_, NoRuns, PaperFont(LinePoints), 0);
            return;
        }
        drawConstruction();
        drawTable();
        drawGraphAndConclusion();
    }

private:
    [[nodiscard]] double gap() const { return GapMm * flow_.dotsPerMm(); }
    [[nodiscard]] double dotsPerMm() const { return flow_.dotsPerMm(); }

    void drawImage(const QImage &image, const QSizeF &sizeMm, double top)
    {
        const QSizeF size = sizeMm * dotsPerMm();
        painter_.drawImage(QRectF(QPointF((flow_.width() - size.width()) / 2, top), size), image);
    }

    // At true size, one unit to the millimetre, cut to the page's width and to what the page leaves of its
    // height.
    void drawConstruction()
    {
        const double widthMm = std::min(FrameWidthMostMm, flow_.width() / dotsPerMm());
        const double heightMm = std::min(FrameHeightMm, flow_.room() / dotsPerMm());
        const QSizeF sizeMm(widthMm, heightMm);
        const Scene shown = lastRunShown(runs_);
        const QImage image = PaperDrawing(sizeMm, logicalPerMm_, device_.logicalDpiX(), [&](Canvas &canvas) {
            DrawAgain(canvas, shown, [&](const UserRectangle &) {
                return UserRectangle{-widthMm / 2, -heightMm / 2, widthMm / 2, heightMm / 2};
            });
        });
        drawImage(image, sizeMm, flow_.place(heightMm * dotsPerMm(), gap()));
    }

    void drawTable()
    {
        const PaperTable table(RunReport(runs_), device_, TablePoints, flow_.width());
        const QSizeF most(flow_.width(), flow_.pageHeight());
        const double height = std::min(table.size().height(), most.height());
        table.draw(painter_, QPointF(0, flow_.place(height, gap())), most);
    }

    void drawGraphAndConclusion()
    {
        const QString conclusion = valuesKeptWhole(ReportConclusion(runs_));
        const QFont font = PaperFont(LinePoints);
        const double conclusionHeight = ParagraphHeight(painter_, conclusion, font, flow_.width());
        const auto sideFor = [&](double room) {
            return std::min(
                {flow_.width() / dotsPerMm(), GraphMostMm, (room - conclusionHeight) / dotsPerMm() - GapMm});
        };
        double sideMm = sideFor(flow_.room());
        if (sideMm < GraphLeastMm) {
            flow_.newPage();
            sideMm = sideFor(flow_.pageHeight());
        }
        const RunsGraph graph = RunsGraphOfRuns(runs_);
        const QImage image = PaperDrawing(QSizeF(sideMm, sideMm), logicalPerMm_, device_.logicalDpiX(),
                                          [&](Canvas &canvas) { DrawRunsGraph(canvas, graph); });
        drawImage(image, QSizeF(sideMm, sideMm), flow_.place(sideMm * dotsPerMm(), gap()));
        DrawParagraph(painter_, flow_, conclusion, font, 0);
    }

    QPagedPaintDevice &device_;
    QPainter &painter_;
    const LabReport &report_;
    const RunTable &runs_;
    PageFlow flow_;
    double logicalPerMm_;
};

} // namespace

QString ReportConclusion(const RunTable &runs)
{
    const int count = runs.RunCount;
    if (count == 0)
        return NoRuns;
    double sumOfN = 0;
    for (int i = 1; i <= count; ++i)
        sumOfN += runs.RunN[i];
    QString text =
        QStringLiteral("Показатель преломления стекла n = ") + IndexNumber(MeanOfRuns(sumOfN, count)) +
        QStringLiteral(" ± ") + IndexNumber(runs.RunDeltaNCopy[count]) +
        (count == 1 ? QStringLiteral(" (по 1 измерению)") : QStringLiteral(" (среднее по %1 измерениям)").arg(count));
    const RunsGraph graph = RunsGraphOfRuns(runs);
    if (const auto slope = ReadSlope(graph)) {
        text += QStringLiteral("; по наклону графика n = ") + IndexNumber(slope->indexN);
        if (slope->plusMinus)
            text += QStringLiteral(" ± ") + IndexNumber(*slope->plusMinus);
        if (graph.originLine == RunsGraph::OriginLine::MissesABox)
            text += QStringLiteral(" (точки не ложатся на прямую через начало координат)");
    }
    return text;
}

bool PrintLabReport(QPagedPaintDevice &device, const LabReport &report, const RunTable &runs)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    // Line art: lossless in a PDF, where a photograph's compression would blur every line.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    ReportPrinter(device, painter, report, runs).print();
    return true;
}
