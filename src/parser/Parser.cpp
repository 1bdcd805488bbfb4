/*
 * Turns text into postfix tokens with a Scanner and works them out on a stack of numbers. eval and
 * simplify share apply, which takes the operands off the end of such a stack and puts the value
 * back, so folding beforehand uses the same arithmetic as evaluating later. The outcome of a parse
 * stays in the parser until the next one.
 */
#include "parser/Parser.h"

#include "parser/Scanner.h"
#include "parser/functions.h"
#include "platform/base/numbers.h"

#include <QLoggingCategory>

namespace parser {

namespace {

// Silent unless asked for: half-typed expressions fail at nearly every keystroke.
Q_LOGGING_CATEGORY(parserLog, "vantoscope.parser", QtInfoMsg)

double pop(std::vector<double>& stack)
{
    if (stack.empty())
        return platform::notANumber;
    const double top = stack.back();
    stack.pop_back();
    return top;
}

/// Replaces the operands of a function or operator on the stack by its value.
void apply(const Token& function, std::vector<double>& stack)
{
    // The last operand lies on top, so 7-2 takes 2 first and then 7. Whatever is not TFUNC1 is
    // looked up in funcs2, so only functions and operators may come here.
    const double last = pop(stack);
    const double value = function.type_ == TFUNC1 ? funcs1[function.index_].apply(last)
                                                  : funcs2[function.index_].apply(pop(stack), last);
    stack.push_back(value);
}

} // namespace

Parser::Parser(QStringList varnames) : varnames(std::move(varnames)) {}

Tokens Parser::parse(const QString& expression)
{
    Scanner scanner(expression, varnames);
    Tokens tokens = scanner.run();
    errormsg = scanner.error();
    success = errormsg.isEmpty();
    if (!success)
        qCDebug(parserLog).noquote() << errormsg;
    return tokens;
}

double Parser::eval(const Tokens& tokens, const std::vector<double>& values)
{
    std::vector<double> stack;
    for (const Token& token : tokens) {
        if (token.type_ == TNUMBER)
            stack.push_back(token.number_);
        else if (token.type_ == TVAR)
            stack.push_back(token.index_ < values.size() ? values[token.index_] : platform::notANumber);
        else
            apply(token, stack);
    }
    return stack.empty() ? platform::notANumber : stack.front();
}

Tokens Parser::simplify(const Tokens& tokens)
{
    Tokens folded;
    // Numbers not yet put out, which stand right before the next token. 2 3 + x * becomes 5 x *,
    // but x 2 + 3 + stays as it is, since 2 and 3 never meet here.
    std::vector<double> pending;
    const auto releasePending = [&] {
        for (const double number : pending)
            folded.push_back({.number_ = number});
        pending.clear();
    };
    for (const Token& token : tokens) {
        if (token.type_ == TNUMBER) {
            pending.push_back(token.number_);
        } else if ((token.type_ == TFUNC1 && !pending.empty()) ||
                   (token.type_ == TFUNC2 && pending.size() >= 2)) {
            apply(token, pending);
        } else {
            releasePending();
            folded.push_back(token);
        }
    }
    releasePending();
    return folded;
}

} // namespace parser
