/*
 * Compares and tests values of unknown type by reducing them to a double unless both are texts.
 */
#include "utils/loose_values.h"

#include "platform/base/numbers.h"

#include <cmath>

namespace utils {

namespace {

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

} // namespace

double numberOf(const QVariant& value)
{
    if (isText(value))
        return platform::readNumber(value.toString());
    return value.canConvert<double>() ? value.toDouble() : platform::notANumber;
}

bool looselyEqual(const QVariant& a, const QVariant& b)
{
    // Settled before the conversion, where a null would turn into NaN or 0 and so miss another
    // null or match zero.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // NaN differs from itself, so 5 and "abc" are unequal.
    return isText(a) && isText(b) ? a == b : numberOf(a) == numberOf(b);
}

bool isTruthy(const QVariant& value)
{
    if (isText(value))
        return !value.toString().isEmpty();
    if (value.canConvert<double>())
        return value.toDouble() != 0 && !std::isnan(value.toDouble());
    return !value.isNull();
}

} // namespace utils
