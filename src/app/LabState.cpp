#include "LabState.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

bool HoldsOnlyFiniteNumbers(const LabState &lab)
{
    const auto finite = [](double value) { return std::isfinite(value); };
    const double frameStart = lab.FrameStart;
    const std::initializer_list<double> numbers = {
        lab.Radius, lab.UpperLeg,   lab.LowerLeg,    lab.UpperPointY, lab.LowerPointY, lab.IndexN, lab.RelError,
        lab.MeanN,  lab.FrameDelay, lab.ClickRadius, lab.RefractedX,  lab.RefractedY,  frameStart};
    if (!std::ranges::all_of(numbers, finite))
        return false;
    const std::initializer_list<const RunTable::Column *> columns = {
        &lab.RunN,        &lab.RunNCopy,  &lab.RunDeltaN,   &lab.RunDeltaNCopy, &lab.RunUpperErr,
        &lab.RunLowerErr, &lab.RunRadius, &lab.RunUpperLeg, &lab.RunLowerLeg};
    return std::ranges::all_of(
        columns, [&finite](const RunTable::Column *column) { return std::ranges::all_of(*column, finite); });
}
