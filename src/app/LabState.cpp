#include "LabState.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

bool HoldsOnlyFiniteNumbers(const LabState &lab)
{
    const auto finite = [](double value) { return std::isfinite(value); };
    const std::initializer_list<double> numbers = {lab.Radius,
                                                   lab.UpperLeg,
                                                   lab.LowerLeg,
                                                   lab.UpperPointY,
                                                   lab.LowerPointY,
                                                   lab.IndexN,
                                                   lab.RelError,
                                                   lab.MeanN,
                                                   lab.FrameDelay,
                                                   lab.ClickRadius,
                                                   lab.RefractedX,
                                                   lab.RefractedY,
                                                   static_cast<double>(lab.FrameStart)};
    if (!std::all_of(numbers.begin(), numbers.end(), finite))
        return false;
    for (const RunTable::Column *column :
         {&lab.RunN, &lab.RunNCopy, &lab.RunDeltaN, &lab.RunDeltaNCopy, &lab.RunUpperErr, &lab.RunLowerErr}) {
        if (!std::all_of(column->begin(), column->end(), finite))
            return false;
    }
    return true;
}
