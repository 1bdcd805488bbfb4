#pragma once

#include "parser/Token.h"

#include <QStringList>

namespace parser {

/// The parser of arithmetic expressions such as 8*5+8*2.5/2: it turns one into postfix tokens and works
/// those out. It knows + - * / % ^, a leading minus, brackets, /* comments */, variables, and the names of
/// functions.h. Nothing is thrown or recursive, and the time is linear in the length of the text.
///
/// Every operator groups from the left and the leading minus binds tightest: 2^3^2 is 64 and -2^2 is 4.
class Parser {
public:
    explicit Parser(QStringList varnames = {});

    /// Empty after an error.
    Tokens parse(const QString& expression);

    /// The values are those of the variables, in the order of their names. A missing value or operand is
    /// NaN, and so is an empty list of tokens.
    static double eval(const Tokens& tokens, const std::vector<double>& values = {});

    /// Works out beforehand what does not depend on a variable.
    static Tokens simplify(const Tokens& tokens);

    /// How the last parse went.
    bool success = false;
    QString errormsg; ///< In Polish, with the column.

private:
    QStringList varnames;
};

} // namespace parser
