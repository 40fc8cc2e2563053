// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The number rules every handler shares: how a typed text becomes a number, how a number becomes the text
// of a field or of a drawn label, and the rounding of results to tenths and hundredths.

// The leading number of a text. Blanks, tabs and line breaks anywhere are ignored; an optional sign,
// digits, one decimal point or comma and an optional exponent are read, and reading stops at the first
// other character. A text without a number, or with one beyond double range, gives 0.
double ParseNumber(const QString &text);

// Shortest decimal form of up to 15 significant digits with a point, one blank before a number that is
// not negative, no zero before the point: 0.5 gives " .5", -0.25 gives "-.25".
QString SignedText(double x);

// The text a field receives: ASCII digits and minus, a zero before the point, no blank, no digit grouping,
// and the user's locale decimal separator when it is a comma (a point otherwise); up to 15 significant
// digits for a double and 7 for a single-precision number.
QString LocaleText(double x);
QString LocaleText(float x);

// The largest integer not greater than x.
double Floor(double x);

// x rounded towards minus infinity to whole hundredths (tenths). The value is taken as the decimal number of
// at most 15 significant digits that SignedText writes for it, so 1.13 stays 1.13 and -1.1 stays -1.1
// although 100 times either is not exact in binary, and 11.3 / 10 (one binary step above 1.13) gives 1.13.
double FloorHundredths(double x);
double FloorTenths(double x);

// The text of a number drawn on a canvas: SignedText followed by one blank.
QString PrintNumber(double x);
