// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Uniform values in [0, 1) from a generator with a fixed seed: the same sequence after every start.
std::function<float()> FixedSeedRandom();
