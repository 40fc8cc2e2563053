// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberTexts.h"

#include <QLocale>

#include <cmath>

namespace {

// The program speaks Russian on every desktop, and a number in a Russian sentence has a decimal comma.
const QLocale &writtenLocale()
{
    static const QLocale russian = [] {
        QLocale locale(QLocale::Russian, QLocale::Russia);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale;
    }();
    return russian;
}

constexpr double LargestWithPlaces = 1e15;

} // namespace

double RoundedTo(double x, int places)
{
    if (!std::isfinite(x) || std::abs(x) >= LargestWithPlaces)
        return x;
    // The decimal text rounds the binary value itself, which x · 10^places would round once more.
    const double rounded = QLocale::c().toString(x, 'f', places).toDouble();
    return rounded == 0 ? 0 : rounded; // no "-0,00"
}

QString NumberWithPlaces(double x, int places)
{
    if (!std::isfinite(x) || std::abs(x) >= LargestWithPlaces)
        return MeasuredNumber(x);
    return writtenLocale().toString(RoundedTo(x, places), 'f', places);
}

QString IndexNumber(double x)
{
    return NumberWithPlaces(x, IndexPlaces);
}

QString AngleNumber(double degrees)
{
    return NumberWithPlaces(degrees, AnglePlaces);
}

QString SlopeNumber(double x)
{
    return NumberWithPlaces(x, SlopePlaces);
}

QString MeasuredNumber(double x)
{
    constexpr int SignificantDigits = 15;
    if (x == 0)
        return QStringLiteral("0");
    // Qt 5 writes the exponent's letter small, Qt 6 capital.
    return writtenLocale().toString(x, 'g', SignificantDigits).toUpper();
}
