// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The texts of the numbers the program writes beyond its fixed texts: descriptions, what a screen reader
// hears, print headings, the graph, the report and the copied table. Each number is rounded to the places
// of its column or phrase and written as the program's language writes it, whatever the desktop's: a
// decimal comma with its zero before it ("0,13"), no digit grouping. The fixed texts (the result field's
// "n=  1.48", the chart's labels) keep the rules of NumberRules.h.

// n, its Δn, n ± Δn and the relative error in hundredths, as the run rounds them; angles in tenths of a
// degree, what a protractor reads; the extreme slopes and the standard error of the fitted slope in
// thousandths.
inline constexpr int IndexPlaces = 2;
inline constexpr int AnglePlaces = 1;
inline constexpr int SlopePlaces = 3;

// x rounded to the nearest whole unit of 10^-places, the value its text shows: sums and differences of
// rounded numbers then agree with what is written.
double RoundedTo(double x, int places);

// x rounded to places and written with exactly that many: 1.5 to hundredths gives "1,50", -0.0900000000000001
// gives "-0,09", and -0.001 gives "0,00". Beyond 10^15 the places mean nothing and the number is written as
// MeasuredNumber writes it.
QString NumberWithPlaces(double x, int places);
QString IndexNumber(double x);
QString AngleNumber(double degrees);
QString SlopeNumber(double x);

// A measurement as the pupil gave it, in the shortest form of up to 15 significant digits: "60", "33,5",
// "-34"; a very large or small one with an exponent, "1E+20".
QString MeasuredNumber(double x);
