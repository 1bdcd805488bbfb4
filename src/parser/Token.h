#pragma once

#include <cstdint>
#include <vector>

namespace parser {

enum TokenType : std::uint32_t {
    TNUMBER = 0,
    TFUNC1 = 1, ///< A function of one argument.
    TFUNC2 = 2, ///< A function of two arguments, or a binary operator.
    TVAR = 3,
};

/// One step of an expression in postfix order. Callers only carry tokens from one operation of the parser
/// to another.
struct Token {
    TokenType type_ = TNUMBER;
    std::uint32_t index_ = 0; ///< In the table of its type, or in the list of variables.
    std::int64_t prio_ = 0;   ///< With the brackets around it; wide enough for any depth of them.
    double number_ = 0;
};

using Tokens = std::vector<Token>;

} // namespace parser
