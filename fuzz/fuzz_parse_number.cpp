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
    // The printed form has 15 significant digits; numbers near the bottom of double range read back as 0.
    const double reread = ParseNumber(SignedText(number));
    if (std::abs(number) >= 1e-300 && std::abs(reread - number) > 1e-14 * std::abs(number))
        std::abort();
    const double hundredths = FloorHundredths(number);
    if (!std::isfinite(hundredths) || hundredths > number)
        std::abort();
    return 0;
}
