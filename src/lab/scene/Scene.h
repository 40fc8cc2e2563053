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
#include <QSize>
#include <QString>

#include <concepts>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

class Canvas;

// The construction the canvas shows and the numbers it was drawn from, as far as its drawings have them.
struct ShownConstruction {
    // Built or added to by the Enter steps, rather than one Start run as it was recorded.
    bool stepwise = false;
    GlassSide glass = GlassSide::Below;
    double radius = 0;
    std::optional<double> upperLeg;
    std::optional<double> lowerLeg;
    std::optional<double> indexN;
    // The recorded run's, while the construction is that run as it was drawn.
    std::optional<double> deltaN;

    // n as the result field shows it: none while one of the measurements is 0, when the field asks for them.
    [[nodiscard]] std::optional<double> shownN() const;
};

// What the canvas shows, as its readers take it: the description for a screen reader and the heading of a
// print are both read from this, so they cannot tell two stories.
struct SceneSummary {
    // What stands for the whole canvas: a construction, or the words of another picture (the axes, the
    // chart, the prism, the graph); neither while the canvas is blank.
    std::optional<ShownConstruction> construction;
    QString picture;
    // The latest ray path pressed over it, in words.
    QString rayPath;
    // Whether everything drawn so far was drawn in the measurement scale.
    bool inMeasurementScale = true;

    // Another picture takes the canvas's place in the words.
    void showPicture(const QString &words);
    // The construction that the steps add to: the one shown, or a new one from the radius.
    ShownConstruction &steps(double radius);
};

// The drawings the main canvas shows, each with the numbers it was drawn from and all that its readers
// take from it: how it is drawn, what it adds to the summary that the screen reader and the print heading
// read, whether it sets a scale of its own, and its hash for finding it again when it comes round.
namespace Drawn {

// What Clear leaves: the boundary and the normal with their ticks and numbers.
struct Axes {
    void draw(Canvas &canvas, int &loopIndex) const;
    void summarise(SceneSummary &summary) const;
    static constexpr bool SetsOwnScale = false;
    [[nodiscard]] std::size_t hash() const;
    bool operator==(const Axes &) const = default;
};

// A Start run's construction over the shaded frame, and the run it recorded.
struct Run {
    Construction construction;
    GlassSide glass = GlassSide::Below;
    double indexN = 0;
    double deltaN = 0;

    void draw(Canvas &canvas, int &loopIndex) const;
    void summarise(SceneSummary &summary) const;
    static constexpr bool SetsOwnScale = false;
    [[nodiscard]] std::size_t hash() const;
    bool operator==(const Run &) const = default;
};

// Enter in the radius field: the frame with glass below, and the circle.
struct RadiusStep {
    double radius = 0;

    void draw(Canvas &canvas, int &loopIndex) const;
    void summarise(SceneSummary &summary) const;
    static constexpr bool SetsOwnScale = false;
    [[nodiscard]] std::size_t hash() const;
    bool operator==(const RadiusStep &) const = default;
};

// Enter in the upper leg's field: its ray and its leg.
struct UpperLegStep {
    double radius = 0;
    double upperLeg = 0;
    double upperPointY = 0;

    void draw(Canvas &canvas, int &loopIndex) const;
    void summarise(SceneSummary &summary) const;
    static constexpr bool SetsOwnScale = false;
    [[nodiscard]] std::size_t hash() const;
    bool operator==(const UpperLegStep &) const = default;
};

// Enter in the lower leg's field: both rays and legs again, and n when the lower leg gave one.
struct LowerLegStep {
    Construction construction;
    std::optional<double> indexN;

    void draw(Canvas &canvas, int &loopIndex) const;
    void summarise(SceneSummary &summary) const;
    static constexpr bool SetsOwnScale = false;
    [[nodiscard]] std::size_t hash() const;
    bool operator==(const LowerLegStep &) const = default;
};

// A press on the canvas: the ray to the pressed point and the ray that leaves the origin for the n drawn.
struct RayPath {
    float x = 0;
    float y = 0;
    double indexN = 0;
    OutgoingRay ray;
    QRgb colour = 0;

    void draw(Canvas &canvas, int &loopIndex) const;
    void summarise(SceneSummary &summary) const;
    static constexpr bool SetsOwnScale = false;
    [[nodiscard]] std::size_t hash() const;
    bool operator==(const RayPath &) const = default;
};

// The comparison chart: each recorded run's n and Δn, and their mean with the last run's Δn.
struct Chart {
    std::vector<double> indexN;
    std::vector<double> deltaN;
    double meanN = 0;
    double meanDeltaN = 0;
    std::optional<SlopeFit> slope;

    void draw(Canvas &canvas, int &loopIndex) const;
    void summarise(SceneSummary &summary) const;
    static constexpr bool SetsOwnScale = false;
    [[nodiscard]] std::size_t hash() const;
    bool operator==(const Chart &) const = default;
};

// One frame of the prism animation.
struct PrismFrame {
    PrismRay ray;
    QRgb colour = 0;

    void draw(Canvas &canvas, int &loopIndex) const;
    void summarise(SceneSummary &summary) const;
    static constexpr bool SetsOwnScale = false;
    [[nodiscard]] std::size_t hash() const;
    bool operator==(const PrismFrame &) const = default;
};

// The graph of the runs' legs, in a scale of its own.
struct Graph {
    RunsGraph graph;

    void draw(Canvas &canvas, int &loopIndex) const;
    void summarise(SceneSummary &summary) const;
    static constexpr bool SetsOwnScale = true;
    [[nodiscard]] std::size_t hash() const;
    bool operator==(const Graph &) const = default;
};

// What every kind of drawing gives its readers.
template <typename Kind>
concept CompleteKind = std::equality_comparable<Kind> &&
    requires(const Kind &drawing, Canvas &canvas, int &loopIndex, SceneSummary &summary)
{
    drawing.draw(canvas, loopIndex);
    drawing.summarise(summary);
    {
        Kind::SetsOwnScale
        } -> std::convertible_to<bool>;
    {
        drawing.hash()
        } -> std::same_as<std::size_t>;
};

} // namespace Drawn

using Drawing = std::variant<Drawn::Axes, Drawn::Run, Drawn::RadiusStep, Drawn::UpperLegStep, Drawn::LowerLegStep,
                             Drawn::RayPath, Drawn::Chart, Drawn::PrismFrame, Drawn::Graph>;

namespace Drawn {
template <typename> constexpr bool EveryKindComplete = false;
template <typename... Kinds> constexpr bool EveryKindComplete<std::variant<Kinds...>> = (CompleteKind<Kinds> && ...);
static_assert(EveryKindComplete<Drawing>, "a kind of drawing lacks something its readers take from it");
} // namespace Drawn

// Draws one drawing in the canvas's current scale and pen width, with the canvas operations the handlers
// use. Loops count with loopIndex, which is left as the steps leave it.
void Draw(Canvas &canvas, const Drawing &drawing, int &loopIndex);

// The comparison chart of the recorded runs.
Drawn::Chart ChartOfRuns(const RunTable &runs);

// What the main canvas shows: the drawings since it was last erased, in order, each in the scale and pen
// width it was drawn with, over the back colour it was erased to. Everything that needs what is shown
// reads it: the print, the redraw at another pixel ratio, the description for a screen reader.
class Scene {
public:
    struct Placed {
        UserRectangle scale;
        int penWidth = 1;
        Drawing drawing;
        bool operator==(const Placed &) const = default;
    };

    // The drawings kept one by one; earlier ones are kept as the pixels they left.
    static constexpr std::size_t MostDrawings = 1000;

    explicit Scene(QRgb backColour = Colour::White);
    ~Scene();
    // The index of the drawings points into their list: a scene is moved, never copied.
    Scene(const Scene &other) = delete;
    Scene &operator=(const Scene &other) = delete;
    Scene(Scene &&other) noexcept;
    Scene &operator=(Scene &&other) noexcept;

    // Adds a drawing on top. One that repeats an earlier drawing exactly covers it, so the earlier one
    // goes: an animation's frames come round again and again. It is found by its hash, however many are
    // kept. Past the most kept, the earliest after the first is drawn into the earlier pixels, in the
    // colours of the canvas the drawings are shown on, made the first time at its size and pixel ratio.
    void add(const Placed &placed, const Canvas &shownOn);

    // Starts again on the canvas the drawings are shown on, erased to its back colour. The image of the
    // earlier pixels stays for the next time, erased now, or made anew at the canvas's size and pixel ratio
    // where those have changed, so that taking the first drawing into it costs what any other costs:
    // making one costs many presses.
    void clear(const Canvas &erased);

    [[nodiscard]] QRgb backColour() const;
    // The pixels of the drawings no longer kept one by one, transparent where none of them drew; null while
    // there are none.
    [[nodiscard]] QImage earlier() const;
    [[nodiscard]] const std::list<Placed> &drawings() const;
    // The first of the drawings shown over the earlier pixels. The first drawing on the erased canvas lies
    // under them: it is never taken into them, since it is often the axes with their numbers, which cost
    // many drawings to draw again.
    [[nodiscard]] std::list<Placed>::const_iterator overEarlier() const;
    [[nodiscard]] const SceneSummary &summary() const;
    // What the canvas shows, in words, with the numbers the window shows: made as each drawing is added, so
    // that reading it costs the same however many are kept.
    [[nodiscard]] const QString &description() const;
    // Whether everything shown was drawn in the measurement scale, so that a millimetre of it is a unit.
    [[nodiscard]] bool InMeasurementScale() const;

private:
    // The kept drawings by their hash.
    using Index = std::unordered_multimap<std::size_t, std::list<Placed>::iterator>;

    // Removes a kept drawing and its entry of the index.
    void forget(Index::iterator entry);
    void keepEarliestAsPixels(const Canvas &shownOn);
    // Whether the image of the earlier pixels is there at the size and pixel ratio of the canvas.
    [[nodiscard]] bool earlierFits(const Canvas &shownOn) const;
    // The image of the earlier pixels erased, at the size and pixel ratio of the canvas.
    void eraseEarlier(const Canvas &shownOn);

    QRgb backColour_;
    std::unique_ptr<Canvas> earlier_;
    bool earlierShown_ = false;
    std::list<Placed> drawings_;
    // Whether the first kept is the first drawn on the erased canvas, under the earlier pixels.
    bool firstUnderEarlier_ = false;
    Index byHash_;
    SceneSummary summary_;
    QString description_;
};

// The scale each drawing is drawn in when drawn again: its own, or another that the caller chooses.
using ScaleFor = std::function<UserRectangle(const UserRectangle &)>;

// Erases the canvas to the back colour and draws everything again, each drawing in the scale that
// scaleFor gives for its own. The canvas keeps its scale, pen width and current point.
void DrawAgain(Canvas &canvas, const Scene &scene, const ScaleFor &scaleFor = {});

// The one line above a print: the program, the date, and what the drawing was made from — the radius,
// the legs, both angles and n ± Δn of the recorded run, as far as the drawing has them.
QString PrintHeading(const Scene &scene, const QString &date);
