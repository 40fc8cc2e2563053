// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

// The fixed colours of the drawings and of the controls.
namespace Colour {
// Or'ed into a colour read back from an image, whose alpha byte may be anything.
inline constexpr QRgb OpaqueAlpha = 0xff000000;

inline constexpr QRgb Black = OpaqueAlpha;
inline constexpr QRgb White = 0xffffffff;
inline constexpr QRgb Red = 0xffff0000;
inline constexpr QRgb Green = 0xff00ff00;
inline constexpr QRgb Cyan = 0xff00ffff;
inline constexpr QRgb LightGrey = 0xffe0e0e0;

inline constexpr QRgb StartButton = 0xffff8080;
inline constexpr QRgb ClearButton = 0xffffffc0;
inline constexpr QRgb PrismButton = 0xffc0c0ff;
inline constexpr QRgb HelpButton = White;
inline constexpr QRgb TitleBack = 0xffc0ffff;
} // namespace Colour
