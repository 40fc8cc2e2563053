// SPDX-License-Identifier: GPL-3.0-or-later
// Any text a pupil can type reads as a finite number, and its printed form reads back as nearly the same.
#include "common/NumberRules.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const double number = ParseNumber(text);
    if (!std::isfinite(number))
        std::abort();
    // The printed form has 15 significant digits; numbers near either end of double range read back as 0.
    const double reread = ParseNumber(SignedText(number));
    if (reread == 0 && number != 0 && std::abs(number) >= 1e-300 && std::abs(number) <= 1e308)
        std::abort();
    if (reread != 0 && std::abs(reread - number) > 1e-14 * std::abs(number))
        std::abort();
    // The hundredths floor the number as its printed digits state it: not above it, less than 0.01 below.
    const double hundredths = FloorHundredths(number);
    if (!std::isfinite(hundredths))
        std::abort();
    if (reread != 0 && (hundredths > reread || reread - hundredths > 0.01 + 1e-14 * std::abs(reread)))
        std::abort();
    return 0;
}
