/*
 * Turns an expression into postfix tokens in one pass from left to right. Each recogniser tries
 * the text at pos and moves pos on when it fits, while m_permitted holds what may come next.
 * Operands go straight to m_output; operators and functions wait in m_waiting until one of no
 * higher priority, a comma or the end releases them. Brackets put out no token but raise the
 * priority of what is inside them. The first error ends the scan and leaves an empty list.
 */
#include "parser/Scanner.h"

#include "parser/functions.h"
#include "platform/base/numbers.h"

#include <algorithm>

namespace parser {

namespace {

// Has to be larger than the priorities that apply without brackets, so that an operator inside
// brackets is released before one outside.
constexpr int bracketPriority = 10;

QStringView nameOf(const QString& variable)
{
    return variable;
}

template <class Entry>
QStringView nameOf(const Entry& entry)
{
    return entry.name;
}

std::uint32_t multiplication()
{
    return std::uint32_t(std::ranges::find(funcs2, QStringView(u"*"), &BinaryFunction::name) -
                         funcs2.begin());
}

bool isPartOfNumber(QChar character)
{
    return (character >= u'0' && character <= u'9') || character == u'.';
}

} // namespace

Scanner::Scanner(QStringView expression, QStringList varnames)
    : expression(expression), varnames(std::move(varnames))
{
}

Tokens Scanner::run()
{
    while (pos < expression.size() && m_error.isEmpty()) {
        const bool recognised = isOperator() || isNumber() || isLeftParenth() || isRightParenth() ||
                                isComma() || isConst() || isFunc1() || isFunc2() || isVar() || isWhite();
        if (!recognised)
            fail(u"Nieprzewidziany znak");
    }
    if (m_error.isEmpty())
        finish();
    return m_error.isEmpty() ? std::move(m_output) : Tokens();
}

bool Scanner::consume(QStringView text)
{
    // An empty name would fit without moving pos, and the loop in run would never end.
    if (text.isEmpty() || !expression.sliced(pos).startsWith(text))
        return false;
    pos += text.size();
    return true;
}

template <class Table>
std::optional<std::uint32_t> Scanner::consumeNameOf(const Table& table)
{
    for (std::uint32_t index = 0; index < table.size(); ++index) {
        if (consume(nameOf(table[index])))
            return index;
    }
    return {};
}

bool Scanner::isOperator()
{
    if (!QStringView(u"+-*/%^").contains(expression[pos]))
        return false;
    // A leading minus becomes -1 and a multiplication, so -2^2 is put out as -1 2 * 2 ^, which
    // gives 4.
    if ((m_permitted & Sign) && consume(u"-")) {
        m_permitted = beforeOperand;
        m_output.push_back({.number_ = -1});
        addOperation(TFUNC2, multiplication(), signPriority);
    } else if (consume(u"/*")) {
        // Tried before the operators, or the slash would count as a division. m_permitted stays as
        // it was, so a comment may stand between two tokens without changing what can follow.
        skipComment();
    } else if (const auto index = consumeNameOf(funcs2)) {
        accept(Operator, beforeOperand, u"Nieprzewidziany operator");
        addOperation(TFUNC2, *index, funcs2[*index].priority);
    }
    return true;
}

/// The star that opens a comment may also close it, and one that is never closed runs to the end.
void Scanner::skipComment()
{
    const qsizetype end = expression.indexOf(u"*/", pos - 1);
    pos = end < 0 ? expression.size() : end + 2;
}

/// Takes all the digits and points in a row, and reads them as far as a second point: 1.2.3 is 1.2.
bool Scanner::isNumber()
{
    const QStringView rest = expression.sliced(pos);
    const QStringView digits(rest.begin(), std::ranges::find_if_not(rest, isPartOfNumber));
    if (digits.isEmpty())
        return false;
    pos += digits.size();
    // With no point the inner search gives -1 and the outer one starts at 0, finding none either.
    // In 1.2.3 the second point is at 3, which leaves 1.2.
    const qsizetype secondPoint = digits.indexOf(u'.', digits.indexOf(u'.') + 1);
    addOperand({.number_ = platform::readNumber(secondPoint < 0 ? digits : digits.first(secondPoint))},
               u"Nieprzewidziany numer");
    return true;
}

bool Scanner::isLeftParenth()
{
    if (!consume(u"("))
        return false;
    accept(Opening, beforeOperand, u"Nieprzewidziany znak \"(\"");
    tmpprio += bracketPriority;
    return true;
}

bool Scanner::isRightParenth()
{
    if (!consume(u")"))
        return false;
    accept(Closing, Operator | Closing, u"Nieprzewidziany znak \")\"");
    tmpprio -= bracketPriority;
    return true;
}

bool Scanner::isComma()
{
    if (!consume(u","))
        return false;
    accept(Comma, Operand | Sign, u"Nieprzewidziany znak \",\"");
    // Finishes the argument before the comma: in f(1+2,3) the plus is put out before the 3, while
    // f, from outside the bracket, waits on.
    releaseOperations(tmpprio);
    return true;
}

bool Scanner::isConst()
{
    const auto index = consumeNameOf(consts);
    if (index)
        addOperand({.number_ = consts[*index].value}, u"Nieprzewidziana stała");
    return index.has_value();
}

bool Scanner::isFunc1()
{
    const auto index = consumeNameOf(funcs1);
    if (index)
        addFunction(TFUNC1, *index);
    return index.has_value();
}

/// The operators of the same table have been tried by now.
bool Scanner::isFunc2()
{
    const auto index = consumeNameOf(funcs2);
    if (index)
        addFunction(TFUNC2, *index);
    return index.has_value();
}

bool Scanner::isVar()
{
    const auto index = consumeNameOf(varnames);
    if (index)
        addOperand({TVAR, *index}, u"Nieprzewidziana zmienna");
    return index.has_value();
}

bool Scanner::isWhite()
{
    return consume(u" ");
}

void Scanner::accept(Permission item, unsigned next, QStringView message)
{
    if (!(m_permitted & item))
        fail(message);
    m_permitted = next;
}

void Scanner::addOperand(const Token& token, QStringView message)
{
    accept(Operand, Operator | Closing | Comma, message);
    m_output.push_back(token);
}

void Scanner::addFunction(TokenType type, std::uint32_t index)
{
    accept(Opening, Opening, u"Nieprzewidziana funkcja");
    addOperation(type, index, functionPriority);
}

void Scanner::addOperation(TokenType type, std::uint32_t index, int priority)
{
    const Token token{type, index, priority + tmpprio};
    // Equal priority is released as well, which groups from the left: 8-3-2 becomes 8 3 - 2 - and
    // gives 3.
    releaseOperations(token.prio_);
    m_waiting.push_back(token);
    m_operandCount += type == TFUNC1 ? 1 : 2;
}

void Scanner::releaseOperations(std::int64_t lowestPriority)
{
    // Priorities in m_waiting rise towards the back, so the loop can stop at the first lower one.
    while (!m_waiting.empty() && m_waiting.back().prio_ >= lowestPriority) {
        m_output.push_back(m_waiting.back());
        m_waiting.pop_back();
    }
}

/// The brackets need only balance in the end, so 1)+(2 passes.
void Scanner::finish()
{
    releaseOperations(std::numeric_limits<std::int64_t>::min());
    // Each operand of an operation is the result of one token, and the final result is the one
    // over: 1+2*3 has 5 tokens for 4 operands, while 1+ has 2 for 2 and fails.
    if (tmpprio != 0)
        fail(u"Niedopasowany nawias \"()\"");
    else if (m_output.size() != m_operandCount + 1)
        fail(u"równorzędność");
}

void Scanner::fail(QStringView message)
{
    m_error = QString("Błąd [kolumna %1]: ").arg(pos) + message.toString();
}

} // namespace parser
