// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutgoingRay.h"

#include <cmath>

OutgoingRay outgoingRayFor(float x, float y, double indexN)
{
    const double pressX = x;
    const double pressY = y;
    OutgoingRay ray;
    ray.clickRadius = std::sqrt(pressX * pressX + pressY * pressY);

    // Into the glass: never a negative root, since the radius squared exceeds x² / n² by at least y².
    ray.refractedX = -pressX / indexN;
    ray.refractedY = std::sqrt(ray.clickRadius * ray.clickRadius - ray.refractedX * ray.refractedX);

    // A press on the boundary itself counts as air.
    if (y > 0) {
        ray.refractedX = -pressX * indexN;
        if (ray.clickRadius * ray.clickRadius <= ray.refractedX * ray.refractedX) {
            // The ray cannot leave the glass and comes back mirrored across the normal.
            ray.refractedX = -x;
            ray.refractedY = y;
        } else {
            ray.refractedY = -std::sqrt(ray.clickRadius * ray.clickRadius - ray.refractedX * ray.refractedX);
        }
    }
    return ray;
}
