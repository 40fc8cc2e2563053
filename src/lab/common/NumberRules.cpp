// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberRules.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace {

// The mantissa digits, without trailing zeros, and the decimal exponent of x written with 15 significant
// digits: x = d1.d2d3… × 10^exponent.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

DecimalDigits decimalDigitsOf(double x)
{
    constexpr int SignificantDigits = 15;
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::scientific,
                                      SignificantDigits - 1);
    const std::string text(buffer.data(), result.ptr);

    DecimalDigits decimal;
    std::size_t position = 0;
    if (text[position] == '-') {
        decimal.negative = true;
        ++position;
    }
    const std::size_t exponentMark = text.find('e');
    for (std::size_t i = position; i < exponentMark; ++i) {
        if (text[i] != '.')
            decimal.digits += text[i];
    }
    decimal.exponent = std::stoi(text.substr(exponentMark + 1));
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    return decimal;
}

double readDecimal(const std::string &text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

// Rounds x towards minus infinity to whole units of 10^-places. x is first taken as the decimal number of
// 15 significant digits that SignedText writes for it, so a quotient one binary step above 1.13 floors to
// 1.13, not to 1.12 or, negated, to -1.14; the flooring itself is decimal arithmetic on those digits.
double floorToDecimalPlaces(double x, int places)
{
    if (!std::isfinite(x) || x == 0)
        return x;
    const DecimalDigits decimal = decimalDigitsOf(x);
    const std::string sign = decimal.negative ? "-" : "";
    const int digitCount = static_cast<int>(decimal.digits.size());
    // The decimal number is digits × 10^(shift - places).
    const int shift = decimal.exponent - digitCount + 1 + places;
    if (shift >= 0) { // already a whole number of those units
        const double whole = readDecimal(sign + decimal.digits + 'e' + std::to_string(shift - places));
        return whole != 0 ? whole : x; // x at the top of double range rounds beyond it in 15 digits
    }

    const int keptDigits = digitCount + shift;
    std::uint64_t units = 0;
    for (int i = 0; i < keptDigits; ++i)
        units = units * 10 + static_cast<std::uint64_t>(decimal.digits[static_cast<std::size_t>(i)] - '0');
    // Every digit dropped is a nonzero remainder, since trailing zeros are gone.
    if (decimal.negative)
        ++units;
    return readDecimal(sign + std::to_string(units) + "e-" + std::to_string(places));
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

double ParseNumber(const QString &text)
{
    std::string number;
    bool seenDigit = false;
    bool seenSeparator = false;
    bool inExponent = false;
    bool exponentHasDigit = false;
    std::size_t beforeExponent = 0;

    for (const QChar character : text) {
        const char16_t c = character.unicode();
        if (isBlank(c))
            continue;
        const bool atStart = number.empty();
        const bool afterExponentMark = inExponent && number.size() == beforeExponent + 1;
        if ((c == u'+' || c == u'-') && (atStart || afterExponentMark)) {
            number += static_cast<char>(c);
        } else if (c >= u'0' && c <= u'9') {
            number += static_cast<char>(c);
            (inExponent ? exponentHasDigit : seenDigit) = true;
        } else if ((c == u'.' || c == u',') && !seenSeparator && !inExponent) {
            number += '.';
            seenSeparator = true;
        } else if ((c == u'e' || c == u'E') && seenDigit && !inExponent) {
            beforeExponent = number.size();
            number += 'e';
            inExponent = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0;
    if (inExponent && !exponentHasDigit)
        number.resize(beforeExponent); // "5e" and "5e-" read as 5
    if (number.front() == '+')
        number.erase(0, 1);
    return readDecimal(number);
}

QString SignedText(double x)
{
    if (!std::isfinite(x))
        return QString::number(x);
    const QString blank = x < 0 ? QString() : QStringLiteral(" ");
    if (x == 0)
        return blank + QLatin1Char('0');

    const DecimalDigits decimal = decimalDigitsOf(x);
    const QString sign = decimal.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromStdString(decimal.digits);
    const int exponent = decimal.exponent;

    if (exponent < -4 || exponent > 14) {
        const QString fraction = digits.size() > 1 ? QLatin1Char('.') + digits.mid(1) : QString();
        const QString exponentText = QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
        return blank + sign + digits.left(1) + fraction + QLatin1Char('E') + (exponent < 0 ? '-' : '+') + exponentText;
    }
    if (exponent < 0)
        return blank + sign + QLatin1Char('.') + QString(-exponent - 1, QLatin1Char('0')) + digits;
    const int integerDigits = exponent + 1;
    if (digits.size() <= integerDigits)
        return blank + sign + digits + QString(integerDigits - digits.size(), QLatin1Char('0'));
    return blank + sign + digits.left(integerDigits) + QLatin1Char('.') + digits.mid(integerDigits);
}

namespace {

// Written in C and given the user's decimal comma where the locale has one: every locale gets ASCII digits
// and the ASCII minus, which ParseNumber reads back, whatever digits and signs the locale would print.
QString localeText(double x, int significantDigits)
{
    QString text = QLocale::c().toString(x, 'g', significantDigits);
    if (QLocale().decimalPoint() == QStringLiteral(","))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace

QString LocaleText(double x)
{
    return localeText(x, 15);
}

QString LocaleText(float x)
{
    return localeText(static_cast<double>(x), 7);
}

double Floor(double x)
{
    return std::floor(x);
}

double FloorHundredths(double x)
{
    return floorToDecimalPlaces(x, 2);
}

double FloorTenths(double x)
{
    return floorToDecimalPlaces(x, 1);
}

QString PrintNumber(double x)
{
    return SignedText(x) + QLatin1Char(' ');
}
