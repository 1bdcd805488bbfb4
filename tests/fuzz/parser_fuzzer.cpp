/*
 * Parses arbitrary text, then simplifies and evaluates the tokens, also the empty ones of a failed
 * parse, and aborts when the results disagree.
 */
#include "parser/Parser.h"
#include "require.h"

#include <cmath>

using parser::Parser;

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size)
{
    const QString expression = QString::fromUtf8(bytes, qsizetype(size));
    Parser parser({"x", "y", "unset"});
    const parser::Tokens tokens = parser.parse(expression);
    require(parser.success == parser.errormsg.isEmpty(), "a failure, and only a failure, has a message");
    require(parser.success != tokens.empty(), "a success, and only a success, has tokens");

    const parser::Tokens simplified = Parser::simplify(tokens);
    require(simplified.size() <= tokens.size(), "simplifying adds nothing");

    // Two values for three names: "unset" has none, so eval also meets a variable without a value.
    const std::vector<double> values{2.5, -3};
    const double value = Parser::eval(tokens, values);
    const double simplifiedValue = Parser::eval(simplified, values);
    // NaN never equals itself, hence the second test; random may differ between two evaluations.
    require(value == simplifiedValue || (std::isnan(value) && std::isnan(simplifiedValue)) ||
                expression.contains("random"),
            "simplifying keeps the value");
    return 0;
}
