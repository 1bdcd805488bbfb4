#pragma once

#include <QStringView>

#include <array>

/// The names that an expression may use, each table in the order in which it is tried.
namespace parser {

struct Constant {
    QStringView name;
    double value;
};

struct UnaryFunction {
    QStringView name;
    double (*apply)(double);
};

struct BinaryFunction {
    QStringView name;
    int priority;
    double (*apply)(double, double);
};

inline constexpr int signPriority = 4;
inline constexpr int functionPriority = 5;

extern const std::array<Constant, 2> consts;
/// Angles are in degrees.
extern const std::array<UnaryFunction, 14> funcs1;
/// The named functions, then the operators.
extern const std::array<BinaryFunction, 9> funcs2;

} // namespace parser
