/*
 * Converts between doubles, their written form and 32-bit integers. numberText() takes the
 * shortest digits from std::to_chars and places the point itself, while readNumber() lets a
 * pattern decide what counts as a number before Qt converts it.
 */
#include "platform/base/numbers.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>

namespace platform {

QString numberText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (value < 0)
        return '-' + numberText(-value);
    if (std::isinf(value))
        return "Infinity";
    // Minus zero is not below zero, so it arrives here and loses its sign.
    if (value == 0)
        return "0";

    std::array<char, 32> buffer{};
    const char* end = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::scientific).ptr;
    const QString scientific = QString::fromLatin1(buffer.data(), end - buffer.data());
    const QString mantissa = scientific.section('e', 0, 0);
    const int exponent = scientific.section('e', 1).toInt();
    if (exponent >= 21 || exponent < -6)
        return mantissa + (exponent > 0 ? "e+" : "e") + QString::number(exponent);

    QString digits = QString(mantissa).remove('.');
    // 0.00123 has the digits 123 and the exponent -3, so two zeros go between the point and the
    // digits.
    if (exponent < 0)
        return "0." + QString(-exponent - 1, '0') + digits;
    // 1200 is 1.2e3: the digits 12 are padded to four places. 12.5 is 1.25e1: its three digits
    // exceed two places, so the point goes in after the second.
    if (digits.size() <= exponent + 1)
        return digits.leftJustified(exponent + 1, '0');
    return digits.insert(exponent + 1, '.');
}

QString groupDigits(QString number, const QString& separator)
{
    const qsizetype first = number.startsWith('-') ? 1 : 0;
    qsizetype end = first;
    while (end < number.size() && number[end].isDigit())
        ++end;
    // From the right, so that an insertion does not shift the gaps still to come: -1234567 is cut
    // at 5, then at 2, and becomes -1 234 567.
    for (qsizetype gap = end - 3; gap > first; gap -= 3)
        number.insert(gap, separator);
    return number;
}

double readNumber(QStringView text)
{
    static const QRegularExpression number(
        R"(\A[+-]?(?:Infinity|(?:[0-9]++\.?+[0-9]*+|\.[0-9]++)(?:[eE][+-]?[0-9]++)?)\z)");

    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return 0;
    if (!number.match(trimmed).hasMatch())
        return notANumber;

    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Of the texts that pass the pattern, only Infinity ends in "y".
    if (trimmed.endsWith('y'))
        return trimmed.startsWith('-') ? -infinity : infinity;
    // Qt reports an overflow as a failure but still returns the infinity, and 0 for an underflow.
    return trimmed.toDouble();
}

double readTypedNumber(QString text)
{
    return readNumber(text.replace(',', '.'));
}

std::int32_t toInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    // The remainder keeps the sign and fits 64 bits, and the narrowing then wraps it: 3000000000
    // becomes -1294967296.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(value, 0x1p32)));
}

} // namespace platform
