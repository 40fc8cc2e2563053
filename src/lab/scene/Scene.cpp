// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scene.h"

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

// What a summary says of the canvas, in words, with the numbers the window shows.
QString descriptionOf(const SceneSummary &summary);

// One hash of several values, each hashed as the standard library does, so that equal values hash alike.
template <typename... Values> std::size_t hashOf(const Values &...values)
{
    std::size_t seed = 0;
    ((seed ^= std::hash<Values>{}(values) + 0x9e3779b9U + (seed << 6U) + (seed >> 2U)), ...);
    return seed;
}

std::size_t hashOf(const Construction &c)
{
    return hashOf(c.radius, c.upperLeg, c.upperPointY, c.lowerLeg, c.lowerPointY);
}

std::size_t hashOf(const Scene::Placed &placed)
{
    const std::size_t drawing = std::visit([](const auto &kind) { return kind.hash(); }, placed.drawing);
    const UserRectangle &scale = placed.scale;
    return hashOf(placed.drawing.index(), drawing, scale.x1, scale.y1, scale.x2, scale.y2, placed.penWidth);
}

} // namespace

std::optional<double> ShownConstruction::shownN() const
{
    if (!indexN || radius == 0 || upperLeg.value_or(0) == 0 || lowerLeg.value_or(0) == 0)
        return std::nullopt;
    return indexN;
}

void SceneSummary::showPicture(const QString &words)
{
    construction.reset();
    picture = words;
}

ShownConstruction &SceneSummary::steps(double radius)
{
    if (!construction)
        construction = ShownConstruction{};
    picture.clear();
    construction->stepwise = true;
    construction->radius = radius;
    // The run's Δn belongs to the legs it was recorded with.
    construction->deltaN.reset();
    return *construction;
}

namespace Drawn {

void Axes::draw(Canvas &canvas, int &loopIndex) const
{
    DrawAxisLines(canvas);
    DrawTicks(canvas, loopIndex);
}

void Axes::summarise(SceneSummary &summary) const
{
    summary.showPicture(CanvasDescription::Axes());
}

std::size_t Axes::hash() const
{
    return 0;
}

void Run::draw(Canvas &canvas, int &loopIndex) const
{
    DrawRunConstruction(canvas, construction, glass, loopIndex);
}

void Run::summarise(SceneSummary &summary) const
{
    summary.picture.clear();
    summary.construction = ShownConstruction{
        false, glass, construction.radius, construction.upperLeg, construction.lowerLeg, indexN, deltaN};
}

std::size_t Run::hash() const
{
    return hashOf(hashOf(construction), glass, indexN, deltaN);
}

void RadiusStep::draw(Canvas &canvas, int &loopIndex) const
{
    DrawRadiusStep(canvas, radius, loopIndex);
}

// The radius step erases the canvas and starts the construction again.
void RadiusStep::summarise(SceneSummary &summary) const
{
    summary.construction.reset();
    summary.steps(radius);
}

std::size_t RadiusStep::hash() const
{
    return hashOf(radius);
}

void UpperLegStep::draw(Canvas &canvas, int & /*loopIndex*/) const
{
    DrawRayAndLeg(canvas, upperLeg, upperPointY);
}

// The lower leg drawn before stays, and so does n: the result field keeps it.
void UpperLegStep::summarise(SceneSummary &summary) const
{
    summary.steps(radius).upperLeg = upperLeg;
}

std::size_t UpperLegStep::hash() const
{
    return hashOf(radius, upperLeg, upperPointY);
}

void LowerLegStep::draw(Canvas &canvas, int & /*loopIndex*/) const
{
    DrawRayAndLeg(canvas, construction.upperLeg, construction.upperPointY);
    DrawRayAndLeg(canvas, construction.lowerLeg, construction.lowerPointY);
}

void LowerLegStep::summarise(SceneSummary &summary) const
{
    ShownConstruction &steps = summary.steps(construction.radius);
    steps.upperLeg = construction.upperLeg;
    steps.lowerLeg = construction.lowerLeg;
    steps.indexN = indexN;
}

std::size_t LowerLegStep::hash() const
{
    return hashOf(hashOf(construction), indexN);
}

void RayPath::draw(Canvas &canvas, int & /*loopIndex*/) const
{
    DrawRayPath(canvas, x, y, ray, colour);
}

void RayPath::summarise(SceneSummary &summary) const
{
    summary.rayPath = RayPathDescription(x, y, indexN, ray);
}

std::size_t RayPath::hash() const
{
    return hashOf(x, y, indexN, ray.clickRadius, ray.refractedX, ray.refractedY, colour);
}

void Chart::draw(Canvas &canvas, int &loopIndex) const
{
    const auto runCount = static_cast<int>(indexN.size());
    for (loopIndex = 1; loopIndex <= runCount; ++loopIndex) {
        const auto i = static_cast<std::size_t>(loopIndex - 1);
        DrawResultRow(canvas, RunRow(indexN[i], deltaN[i], loopIndex), PrintNumber(indexN[i]));
        if (loopIndex == runCount) {
            DrawResultRow(canvas, MeanRow(meanN, meanDeltaN, runCount), PrintNumber(meanN) + QStringLiteral("ср."));
        }
    }
}

void Chart::summarise(SceneSummary &summary) const
{
    summary.showPicture(CanvasDescription::Chart(indexN, deltaN, meanN, meanDeltaN, slope));
}

// The chart starts a canvas of its own, so it never comes round: a rough hash does.
std::size_t Chart::hash() const
{
    return hashOf(indexN.size(), meanN, meanDeltaN);
}

void PrismFrame::draw(Canvas &canvas, int & /*loopIndex*/) const
{
    DrawPrismFrame(canvas, ray, colour);
}

void PrismFrame::summarise(SceneSummary &summary) const
{
    summary.showPicture(PrismDescription());
}

std::size_t PrismFrame::hash() const
{
    return hashOf(ray.sampleX, ray.sampleY, ray.insideDx, ray.insideDy, ray.outgoingDx, ray.outgoingDy, colour);
}

void Graph::draw(Canvas &canvas, int & /*loopIndex*/) const
{
    DrawRunsGraph(canvas, graph);
}

void Graph::summarise(SceneSummary &summary) const
{
    summary.showPicture(RunsGraphDescription(graph));
}

// Like the chart, the graph never comes round.
std::size_t Graph::hash() const
{
    return hashOf(graph.points.size(), graph.extent);
}

} // namespace Drawn

void Draw(Canvas &canvas, const Drawing &drawing, int &loopIndex)
{
    std::visit([&](const auto &kind) { kind.draw(canvas, loopIndex); }, drawing);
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

Scene::Scene(QRgb backColour) : backColour_(backColour), description_(descriptionOf(summary_)) {}

Scene::~Scene() = default;
Scene::Scene(Scene &&) noexcept = default;
Scene &Scene::operator=(Scene &&) noexcept = default;

void Scene::forget(Index::iterator entry)
{
    if (entry->second == drawings_.begin())
        firstUnderEarlier_ = false;
    drawings_.erase(entry->second);
    byHash_.erase(entry);
}

void Scene::add(const Placed &placed, const Canvas &shownOn)
{
    const std::size_t hash = hashOf(placed);
    const auto [first, last] = byHash_.equal_range(hash);
    const auto repeated = std::find_if(first, last, [&placed](const auto &entry) { return *entry.second == placed; });
    if (repeated != last)
        forget(repeated);
    else if (drawings_.size() >= MostDrawings)
        keepEarliestAsPixels(shownOn);
    if (drawings_.empty() && !earlierShown_)
        firstUnderEarlier_ = true;
    drawings_.push_back(placed);
    byHash_.emplace(hash, std::prev(drawings_.end()));

    std::visit([this](const auto &kind) { kind.summarise(summary_); }, placed.drawing);
    const bool ownScale = std::visit([](const auto &kind) { return kind.SetsOwnScale; }, placed.drawing);
    summary_.inMeasurementScale = summary_.inMeasurementScale && placed.scale == MeasurementScale && !ownScale;
    description_ = descriptionOf(summary_);
}

// One drawing at a time, so that a press past the most costs what any press costs.
void Scene::keepEarliestAsPixels(const Canvas &shownOn)
{
    if (!earlierShown_) {
        if (!earlierFits(shownOn))
            eraseEarlier(shownOn);
        earlierShown_ = true;
    }
    // Drawn as it was shown: in the contrast palette while the canvas uses it.
    if (earlier_->ChosenColours() != shownOn.ChosenColours() || earlier_->BackColor() != shownOn.BackColor())
        earlier_->TakeColoursOf(shownOn);
    const auto earliest = overEarlier();
    earlier_->SetScale(earliest->scale);
    earlier_->SetPenWidth(earliest->penWidth);
    // The loops need a counter; this one belongs to the earlier pixels, not to the window.
    int loopIndex = 0;
    Draw(*earlier_, earliest->drawing, loopIndex);
    const auto [first, last] = byHash_.equal_range(hashOf(*earliest));
    forget(std::find_if(first, last, [&](const auto &candidate) { return candidate.second == earliest; }));
}

bool Scene::earlierFits(const Canvas &shownOn) const
{
    return earlier_ && earlier_->LogicalSize() == shownOn.LogicalSize() &&
           earlier_->DevicePixelRatio() == shownOn.DevicePixelRatio();
}

void Scene::eraseEarlier(const Canvas &shownOn)
{
    if (!earlierFits(shownOn)) {
        // The old image goes first, so that the two are never held at once.
        earlier_.reset();
        earlier_ =
            std::make_unique<Canvas>(shownOn.LogicalSize(), shownOn.DevicePixelRatio(), Canvas::Ground::Transparent);
    }
    earlier_->Clear();
}

void Scene::clear(const Canvas &erased)
{
    backColour_ = erased.BackColor();
    // A scene moved away has no image left; one that never needed it makes none.
    if (earlier_ && (earlierShown_ || !earlierFits(erased)))
        eraseEarlier(erased);
    earlierShown_ = false;
    firstUnderEarlier_ = false;
    drawings_.clear();
    byHash_.clear();
    summary_ = SceneSummary{};
    description_ = descriptionOf(summary_);
}

QRgb Scene::backColour() const
{
    return backColour_;
}

QImage Scene::earlier() const
{
    return earlierShown_ ? earlier_->image() : QImage();
}

const std::list<Scene::Placed> &Scene::drawings() const
{
    return drawings_;
}

std::list<Scene::Placed>::const_iterator Scene::overEarlier() const
{
    return firstUnderEarlier_ ? std::next(drawings_.begin()) : drawings_.begin();
}

const SceneSummary &Scene::summary() const
{
    return summary_;
}

const QString &Scene::description() const
{
    return description_;
}

bool Scene::InMeasurementScale() const
{
    return !earlierShown_ && !drawings_.empty() && summary_.inMeasurementScale;
}

void DrawAgain(Canvas &canvas, const Scene &scene, const ScaleFor &scaleFor)
{
    const UserRectangle scale = canvas.UserRect();
    const int penWidth = canvas.PenWidth();
    const double x = canvas.CurrentX();
    const double y = canvas.CurrentY();

    canvas.SetBackColor(scene.backColour());
    // The loops need a counter; this one belongs to the drawing again, not to the window.
    int loopIndex = 0;
    const auto drawAgain = [&](const Scene::Placed &placed) {
        canvas.SetScale(scaleFor ? scaleFor(placed.scale) : placed.scale);
        canvas.SetPenWidth(placed.penWidth);
        Draw(canvas, placed.drawing, loopIndex);
    };
    const auto over = scene.overEarlier();
    std::for_each(scene.drawings().begin(), over, drawAgain);
    if (const QImage earlier = scene.earlier(); !earlier.isNull())
        canvas.ShowPixels(earlier);
    std::for_each(over, scene.drawings().end(), drawAgain);

    canvas.SetScale(scale);
    canvas.SetPenWidth(penWidth);
    canvas.MoveTo(x, y);
}

namespace {

// The words name the legs; the points on the circle are the drawing's.
QString constructionText(const ShownConstruction &shown)
{
    if (shown.stepwise)
        return CanvasDescription::Stepwise(shown.radius, shown.upperLeg, shown.lowerLeg, shown.shownN(), shown.glass);
    const Construction legs{shown.radius, shown.upperLeg.value_or(0), 0, shown.lowerLeg.value_or(0), 0};
    return CanvasDescription::Run(legs, shown.shownN().value_or(0), shown.deltaN.value_or(0), shown.glass);
}

// The measurements a drawing was made from, as far as it has them.
QString measurementsOf(const SceneSummary &summary)
{
    QString heading;
    if (!summary.construction || summary.construction->radius == 0)
        return heading;
    const ShownConstruction &steps = *summary.construction;
    const std::optional<double> indexN = steps.shownN();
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
    if (indexN && steps.deltaN)
        heading += QStringLiteral(" · n = %1 ± %2").arg(IndexNumber(*indexN), IndexNumber(*steps.deltaN));
    else if (indexN)
        heading += QStringLiteral(" · n = %1").arg(IndexNumber(*indexN));
    return heading;
}

QString descriptionOf(const SceneSummary &summary)
{
    QStringList parts;
    const QString base = summary.construction ? constructionText(*summary.construction) : summary.picture;
    for (const QString &part : {base, summary.rayPath}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.isEmpty() ? CanvasDescription::Blank() : parts.join(QLatin1Char(' '));
}

} // namespace

QString PrintHeading(const Scene &scene, const QString &date)
{
    QString heading = QStringLiteral("Лучегран, ") + date + measurementsOf(scene.summary());
    if (!scene.InMeasurementScale())
        heading += QStringLiteral(" · не в натуральную величину");
    return heading;
}
