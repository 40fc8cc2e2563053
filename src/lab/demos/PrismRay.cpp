// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrismRay.h"

PrismRay prismRayFor(int step)
{
    const double L = step;
    PrismRay ray;
    ray.sampleX = 350 - L;
    ray.sampleY = 5;
    ray.insideDx = 56 + L / 15;
    ray.insideDy = L / 15;
    ray.outgoingDx = 170 - L / 15;
    ray.outgoingDy = 20 + L / 5;
    return ray;
}
