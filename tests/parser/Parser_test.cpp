/*
 * Feeds expression strings to parse, which yields tokens, and hands those to the static eval, so
 * tokens can be evaluated after their parser is gone. Values, error texts with their columns, and
 * the folded tokens from simplify are compared with what stored expressions rely on. The last
 * tests turn to extreme lengths and random jumbles.
 */
#include "parser/Parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using parser::Parser;

namespace {

// Uses a fresh parser without variables and expects the parse to succeed. A failure is recorded
// but does not stop the call, which then evaluates whatever tokens came back. The message is cut
// to 40 characters because some expressions below run to hundreds of thousands.
double valueOf(const QString& expression)
{
    Parser parser;
    const auto tokens = parser.parse(expression);
    EXPECT_TRUE(parser.success) << qPrintable(expression.left(40) + ": " + parser.errormsg);
    return Parser::eval(tokens);
}

void expectValues(std::initializer_list<std::pair<const char*, double>> cases)
{
    for (const auto& [expression, value] : cases)
        EXPECT_DOUBLE_EQ(valueOf(expression), value) << expression;
}

} // namespace

TEST(Parser, RanksAndGroupsOperatorsAsStoredExpressionsExpect)
{
    // Powers group from the left, so 2^3^2 is 8^2 = 64, and a leading minus binds tighter than a
    // power, so -2^2 is 4. % ranks above * but not above /: 2*5%3 is 2*(5%3) = 4, while 9/3%2 is
    // (9/3)%2 = 1.
    expectValues({{"2+3*4", 14},
                  {"(2+3)*4", 20},
                  {"7-2+1", 6},
                  {"2^3^2", 64},
                  {"2*5%3", 4},
                  {"8/2*2", 8},
                  {"9/3%2", 1},
                  {"-7%3", -1},
                  {"2*3^2", 18},
                  {"-2^2", 4},
                  {"2^-2", 0.25},
                  {"2*-3", -6},
                  {"2--3", 5},
                  {"--5", 5},
                  {"-sqrt(4)", -2},
                  {"1/0", INFINITY}});
}

TEST(Parser, IsLenientWithNumbersBracketsAndComments)
{
    expectValues({{"1.2.3*2", 2.4},
                  {".5+5.", 5.5},
                  {"1)+(2", 3},
                  {" sqrt (9) ", 3},
                  {"/* area */3*4", 12},
                  {"2/* note", 2},
                  {"2/*/+1", 3},
                  {"2*/**/-3", -6}});
}

TEST(Parser, KnowsItsFunctionsAndConstants)
{
    // Angles are in degrees and log is natural. Halves round upwards, not away from zero, so -2.5
    // becomes -2.
    expectValues({{"sin(90)", 1},
                  {"cos(180)", -1},
                  {"tan(45)", 1},
                  {"asin(1)", 90},
                  {"acos(-1)", 180},
                  {"atan(1)", 45},
                  {"log(E)", 1},
                  {"PI", std::numbers::pi},
                  {"abs(-2)", 2},
                  {"ceil(1.2)", 2},
                  {"floor(-1.2)", -2},
                  {"round(2.5)", 3},
                  {"round(-2.5)", -2},
                  {"min(1+2,4)", 3},
                  {"max(2*3,1)", 6},
                  {"max(-5,-2)", -2},
                  {"1+max(2*3,4)", 7},
                  {"max(1+(max(2,3))*1,4)", 4},
                  {"pyt(3,4)", 5}});
    // The argument loses its fraction, so 4.7 gives 4! = 24, and a negative one comes back
    // unchanged. From 171 on the result exceeds a double and is infinite.
    expectValues({{"fac(0)", 1},
                  {"fac(5)", 120},
                  {"fac(4.7)", 24},
                  {"fac(-3)", -3},
                  {"fac(171)", INFINITY},
                  {"fac(10^300)", INFINITY},
                  {"fac(1/0)", INFINITY}});
    // 170! is the largest factorial that a double can hold.
    EXPECT_NEAR(valueOf("fac(170)/10^306"), 7.2574156, 1e-7);

    // The tokens keep the call itself and not a drawn number, so evaluating them twice draws
    // twice.
    const auto random = Parser().parse("random(10)");
    const double drawn = Parser::eval(random);
    EXPECT_TRUE(drawn >= 0 && drawn < 10);
    EXPECT_NE(Parser::eval(random), drawn);
}

TEST(Parser, GivesNotANumberForWhatHasNoValue)
{
    // These parse without an error but have no value. The C library's pow yields 1 for both 1^NaN
    // and NaN^0, and its fmin and fmax skip a NaN, so none of them alone would give these results.
    for (const char* expression : {".", "..5", "5%0", "sqrt(-1)", "fac(.)", "min(1,.)", "max(1,.)", "1^.",
                                   ".^0", "max(1)+2,3", "sin cos(0)"})
        EXPECT_TRUE(std::isnan(valueOf(expression))) << expression;
    EXPECT_TRUE(std::isnan(Parser::eval({})));
}

TEST(Parser, NamesTheFirstErrorAndItsColumnAndThenStartsAfresh)
{
    // The column counts the characters read so far. A known token counts through its last
    // character, so the second max in max(1,max(2,3)) gives 9, while an unknown character is not
    // counted, so 2# gives 1.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"+5", 1, "Nieprzewidziany operator"},
        {"sin-30", 4, "Nieprzewidziany operator"},
        {"2 3 #", 3, "Nieprzewidziany numer"},
        {"2PI", 3, "Nieprzewidziana stała"},
        {"sinx", 4, "Nieprzewidziana zmienna"},
        {"max(1,max(2,3))", 9, "Nieprzewidziana funkcja"},
        {"2(3)", 2, "Nieprzewidziany znak \"(\""},
        {"max(1,(2))", 7, "Nieprzewidziany znak \"(\""},
        {"()", 2, "Nieprzewidziany znak \")\""},
        {"max((1),2)", 8, "Nieprzewidziany znak \",\""},
        {"2#", 1, "Nieprzewidziany znak"},
        {"1e5", 1, "Nieprzewidziany znak"},
        {"1\t", 1, "Nieprzewidziany znak"},
        {"xy", 1, "Nieprzewidziany znak"},
        {"(1+2", 4, "Niedopasowany nawias \"()\""},
        {"", 0, "równorzędność"},
        {"sin", 3, "równorzędność"},
        {"1,2", 3, "równorzędność"},
        {"1+", 2, "równorzędność"},
    };
    Parser parser({"x", "xy"});
    for (const auto& [expression, column, message] : cases) {
        EXPECT_TRUE(parser.parse(expression).empty()) << expression;
        EXPECT_FALSE(parser.success);
        EXPECT_EQ(parser.errormsg, "Błąd [kolumna " + QString::number(column) + "]: " + message)
            << expression;

        // The same parser must clear the error of the previous row before it reads a valid
        // expression.
        EXPECT_EQ(Parser::eval(parser.parse("1+1")), 2);
        EXPECT_TRUE(parser.success && parser.errormsg.isEmpty());
    }
}

TEST(Parser, TakesVariablesByPositionAndFoldsTheRest)
{
    const auto tokens = Parser({"w", "h"}).parse("(1+2)*w-h/sqrt(4)");
    // With w = 5 and h = 8 this is 3*5 - 8/2 = 11. Leaving out the value for h gives NaN instead
    // of an error.
    EXPECT_EQ(Parser::eval(tokens, {5, 8}), 11);
    EXPECT_TRUE(std::isnan(Parser::eval(tokens, {5})));

    // Folding computes only the parts without variables: 1+2 becomes 3 and sqrt(4) becomes 2.
    const auto folded = Parser::simplify(tokens);
    EXPECT_EQ(folded.size(), 7U); // 3 w * h 2 / -
    EXPECT_EQ(Parser::eval(folded, {5, 8}), 11);
}

TEST(Parser, CopesWithAnyLengthAndDepth)
{
    // One nested call per bracket would need 200,000 stack frames here, so neither parsing nor
    // evaluating may recurse with depth.
    constexpr int count = 200'000;
    const auto many = [](const char* text) { return QString(text).repeated(count); };
    EXPECT_EQ(valueOf(many("1+(") + "1" + many(")")), count + 1);
    // The count is even, so the minus signs cancel out.
    EXPECT_EQ(valueOf(many("-") + many("abs(") + "2" + many(")") + many("/**/")), 2);
    // Too many digits overflow to infinity, and too small a fraction ends as 0; neither is an
    // error.
    EXPECT_EQ(valueOf(many("9")), INFINITY);
    EXPECT_EQ(valueOf("0." + many("0") + "1"), 0);
}

TEST(Parser, GivesAValueOrAnErrorForAnyJumbleAndFoldingKeepsTheValue)
{
    const QStringList pieces{"1", "2.5", "x", "+", "-", "*", "/", "^", "(", ")", ",", "max", "max(", "fac("};
    // The fixed seed gives the same jumbles on every run.
    std::mt19937 random(1);
    Parser parser({"x"});
    for (int round = 0; round < 20'000; ++round) {
        QString text;
        // Takes zero to eight pieces, so the empty text occurs too.
        for (auto length = random() % 9; length > 0; --length)
            text += pieces[qsizetype(random() % pieces.size())];
        const auto tokens = parser.parse(text);
        ASSERT_EQ(tokens.empty(), !parser.success) << qPrintable(text);
        const double value = Parser::eval(tokens, {3});
        const double folded = Parser::eval(Parser::simplify(tokens), {3});
        // NaN never equals itself, so two NaN results need a test of their own.
        ASSERT_TRUE(value == folded || (std::isnan(value) && std::isnan(folded))) << qPrintable(text);
    }
}
