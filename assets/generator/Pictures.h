// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The four pictures of the program, drawn from nothing but the numbers below and a QR module matrix. The
// author mark, the portrait and the QR code are drawn at a whole-number scale too, for screens of a higher
// pixel ratio: the same picture with `scale` pixels to each pixel of the plain one.

// 599 × 80: one colour per column, running through the spectrum from magenta on the left to red.
QImage SpectrumStrip();

// 100 × 26: the badge in the main window's corner that opens the about window.
QImage AuthorMark(int scale);

// 115 × 140: a drawn pupil at the laboratory bench, nobody in particular.
QImage Portrait(int scale);

// 221 × 221: the modules of a QR code (one pixel each, quiet zone included, as qrencode writes them)
// enlarged by the largest whole number that fits and centred on white, then by the scale.
QImage QrCodePicture(const QImage &modules, int scale);
