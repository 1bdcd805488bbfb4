#pragma once

#include <QVariant>

/// Values whose type is not known beforehand: from a file, from the wire, in a generic record.
namespace utils {

/// The number that a number, a flag or a decimal text stands for; NaN for anything else.
double numberOf(const QVariant& value);

/// Numbers equal their decimal texts (4101 and "4101"), flags equal 0 and 1, and null equals a missing
/// value. Two texts are compared as texts. A list or a record equals nothing.
bool looselyEqual(const QVariant& a, const QVariant& b);

/// False for a missing value, null, false, 0, NaN and the empty text.
bool isTruthy(const QVariant& value);

} // namespace utils
