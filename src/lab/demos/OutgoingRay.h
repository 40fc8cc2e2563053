// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the ray of the demonstration goes after the origin, for a press at (x, y) in canvas units.
// The boundary is y = 0, the normal x = 0; above the boundary is air, below it glass.
struct OutgoingRay {
    double clickRadius = 0; // distance of the press from the origin
    double refractedX = 0;  // end of the outgoing ray, on the circle of radius clickRadius
    double refractedY = 0;
    bool operator==(const OutgoingRay &) const = default;
};

// The circle form of the law of refraction: the outgoing point's distance from the normal is the press's
// divided by n going into the glass, or multiplied by n coming out of it, unless that reaches the radius
// and the ray is totally reflected.
OutgoingRay outgoingRayFor(float x, float y, double indexN);
