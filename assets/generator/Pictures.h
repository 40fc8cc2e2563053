// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The four pictures of the program, drawn from nothing but the numbers below and a QR module matrix.

// 599 × 80: one colour per column, running through the spectrum from magenta on the left to red.
QImage SpectrumStrip();

// 100 × 26: the badge in the main window's corner that opens the about window.
QImage AuthorMark();

// 115 × 140: a drawn pupil at the laboratory bench, nobody in particular.
QImage Portrait();

// 221 × 221: the modules of a QR code (one pixel each, quiet zone included, as qrencode writes them)
// enlarged by the largest whole number that fits and centred on white.
QImage QrCodePicture(const QImage &modules);
