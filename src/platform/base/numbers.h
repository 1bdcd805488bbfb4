#pragma once

#include <QString>

#include <cstdint>
#include <limits>

/// Numbers as the user reads and types them. Nothing here depends on the locale.
namespace platform {

inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

/// The shortest decimal text that reads back as the same real: 100000, 0.30000000000000004, NaN,
/// Infinity, and 0 for minus zero. Only magnitudes from 1e21 up and below 1e-6 get an exponent.
QString numberText(double value);

/// Puts the separator between the groups of three digits of a written number's whole part.
QString groupDigits(QString number, const QString& separator = " ");

/// Reads a decimal number with a point, ignoring white space around it. An empty text is 0, and a text
/// that is not wholly a number is NaN.
double readNumber(QStringView text);

/// As readNumber, taking a decimal comma for a point.
double readTypedNumber(QString text);

/// The whole part, wrapped into 32 bits; 0 for NaN and the infinities, where a cast would be undefined.
std::int32_t toInt(double value);

} // namespace platform
