/*
 * Fills the parser's three tables, which pair a name with a value or with a plain function
 * pointer, so that an entry can be a captureless lambda or one of the helpers above them. A token
 * keeps only the index of its entry, and a lookup takes the first name that matches the text. A
 * name that begins with another one must therefore come before it.
 */
#include "parser/functions.h"

#include "platform/base/numbers.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parser {

namespace {

using platform::notANumber;
using std::numbers::pi;

// 170! is about 7.3e306 and still fits a double, whose limit is about 1.8e308; 171! does not.
constexpr double largestFiniteFactorial = 170;

double radians(double degrees)
{
    return degrees * pi / 180;
}

double degrees(double radians)
{
    return radians * 180 / pi;
}

// Halves go up for negative numbers too: -2.5 has the floor -3 and lies 0.5 above it, which gives
// -2, where std::round would give -3. NaN and the infinities fail the comparison and come back as
// they are.
double roundHalfUp(double x)
{
    const double below = std::floor(x);
    return x - below >= 0.5 ? below + 1 : below;
}

/// Of the whole part. A negative whole part comes back as it is.
double factorial(double x)
{
    const double n = std::floor(x);
    // Also keeps large values and infinity away from the cast to int below, which could not hold
    // them.
    if (n > largestFiniteFactorial)
        return std::numeric_limits<double>::infinity();
    // NaN compares false with everything, so it needs its own test before the cast.
    if (n < 0 || std::isnan(n))
        return n;
    // 4.7 counts as 4 and gives 4 * 3 * 2 = 24; for 0 and 1 the loop does not run and the result
    // is 1.
    double product = 1;
    for (int factor = int(n); factor > 1; --factor)
        product *= factor;
    return product;
}

} // namespace

const std::array<Constant, 2> consts{{{u"E", std::numbers::e}, {u"PI", pi}}};

const std::array<UnaryFunction, 14> funcs1{{
    {u"sin", [](double x) { return std::sin(radians(x)); }},
    {u"cos", [](double x) { return std::cos(radians(x)); }},
    {u"tan", [](double x) { return std::tan(radians(x)); }},
    {u"asin", [](double x) { return degrees(std::asin(x)); }},
    {u"acos", [](double x) { return degrees(std::acos(x)); }},
    {u"atan", [](double x) { return degrees(std::atan(x)); }},
    {u"sqrt", [](double x) { return std::sqrt(x); }},
    {u"log", [](double x) { return std::log(x); }},
    {u"abs", [](double x) { return std::abs(x); }},
    {u"ceil", [](double x) { return std::ceil(x); }},
    {u"floor", [](double x) { return std::floor(x); }},
    {u"round", roundHalfUp},
    {u"random", [](double x) { return x * QRandomGenerator::global()->generateDouble(); }},
    {u"fac", factorial},
}};

// The library's min, max and pow can swallow a NaN, which would turn a faulty expression into an area.
// Stored expressions rely on "*" ranking below "/" and "%".
const std::array<BinaryFunction, 9> funcs2{{
    {u"min", functionPriority,
     [](double a, double b) { return std::isunordered(a, b) ? notANumber : std::min(a, b); }},
    {u"max", functionPriority,
     [](double a, double b) { return std::isunordered(a, b) ? notANumber : std::max(a, b); }},
    {u"pyt", functionPriority, [](double a, double b) { return std::sqrt(a * a + b * b); }},
    {u"+", 0, [](double a, double b) { return a + b; }},
    {u"-", 0, [](double a, double b) { return a - b; }},
    {u"*", 1, [](double a, double b) { return a * b; }},
    {u"/", 2, [](double a, double b) { return a / b; }},
    {u"%", 2, [](double a, double b) { return std::fmod(a, b); }},
    {u"^", 3, [](double a, double b) { return std::isunordered(a, b) ? notANumber : std::pow(a, b); }},
}};

} // namespace parser
