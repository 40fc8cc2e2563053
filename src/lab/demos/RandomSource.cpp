// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomSource.h"

#include <memory>
#include <random>

std::function<float()> FixedSeedRandom()
{
    auto generator = std::make_shared<std::mt19937>(5489U);
    return [generator] {
        // The top 24 bits make a float in [0, 1) exactly; a float distribution may round up to 1.
        return static_cast<float>((*generator)() >> 8) * 0x1p-24F;
    };
}
