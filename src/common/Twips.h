// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Window geometry is laid out in twips, fifteen to a logical pixel; Qt scales logical pixels for the screen.
inline constexpr int TwipsPerPixel = 15;
