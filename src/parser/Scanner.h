#pragma once

#include "parser/Token.h"

#include <QStringList>

#include <optional>

namespace parser {

/// One pass of the parser over one text, which must outlive it. Operands go straight to the output, and
/// operators wait on a stack until one of no higher priority follows. Brackets are not stacked: they raise
/// the priority of everything between them.
class Scanner {
public:
    Scanner(QStringView expression, QStringList varnames);

    /// Empty after an error.
    Tokens run();
    /// The first error, or an empty text.
    const QString& error() const { return m_error; }

private:
    /// What may come next, as flags.
    enum Permission : unsigned {
        Operand = 1 << 0,
        Operator = 1 << 1,
        Opening = 1 << 2, ///< A "(" or a function's name.
        Closing = 1 << 3,
        Comma = 1 << 4,
        Sign = 1 << 5,
    };
    static constexpr unsigned beforeOperand = Operand | Opening | Sign;

    // Each of these consumes its item and tells whether it found one, permitted or not.
    bool isOperator();
    bool isNumber();
    bool isLeftParenth();
    bool isRightParenth();
    bool isComma();
    bool isConst();
    bool isFunc1();
    bool isFunc2();
    bool isVar();
    bool isWhite();

    bool consume(QStringView text);
    /// The index of the first entry whose name stands next in the text.
    template <class Table>
    std::optional<std::uint32_t> consumeNameOf(const Table& table);
    void skipComment();

    /// Fails with the message unless the item is permitted, and sets what may follow it.
    void accept(Permission item, unsigned next, QStringView message);
    void addOperand(const Token& token, QStringView message);
    void addFunction(TokenType type, std::uint32_t index);
    void addOperation(TokenType type, std::uint32_t index, int priority);
    void releaseOperations(std::int64_t lowestPriority);
    void finish();
    void fail(QStringView message);

    const QStringView expression;
    const QStringList varnames;
    qsizetype pos = 0;
    std::int64_t tmpprio = 0; ///< What the open brackets add to a priority.
    unsigned m_permitted = beforeOperand;
    std::size_t m_operandCount = 0; ///< How many operands the operations so far take.
    Tokens m_output;
    Tokens m_waiting;
    QString m_error;
};

} // namespace parser
