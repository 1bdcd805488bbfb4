#pragma once

#include "app/metody.h"
#include "platform/base/numbers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace app {

/// The largest area, in m², that a wall, its openings or one opening may have. No real wall comes near it,
/// and under it every figure of the screens and the report stays finite and is printed in plain decimals,
/// even for a thousand walls.
inline constexpr double largestArea = 1e9;

/// The smallest size other than 0 of an area, the subsidy per m², or an opening's width, height or
/// quantity. Below it a number is printed with an exponent; 0.000001 m² is a square millimetre.
inline constexpr double smallestSize = 1e-6;

/// The largest number that an input of that many characters, which takes only digits and a decimal sign,
/// can hold: 999 for three.
constexpr double largestTyped(int characters)
{
    double limit = 1;
    for (int i = 0; i < characters; ++i)
        limit *= 10;
    return limit - 1;
}

/// Typed into an input of at most this many characters, an area or a subsidy per m² stays below
/// `largestArea`: 999999999.
inline constexpr int longestTypedArea = 9;
static_assert(largestTyped(longestTypedArea) < largestArea);

/// Whether a value is 0, or lies from `smallestSize` to `largest` either way. NaN is not.
inline bool withinSizes(double value, double largest)
{
    const double size = std::abs(value);
    return size == 0 || (size >= smallestSize && size <= largest);
}

/// Whether an area, or a subsidy per m², can be taken: 0, or from `smallestSize` to `largestArea` either
/// way. A typed value outside reads as no number, an expression's value as an invalid expression, in a file
/// too, and a file holding one as an area is refused.
inline bool withinAreaRange(double area)
{
    return withinSizes(area, largestArea);
}

/// What an input of a size holds: no number when it lies outside `withinSizes` of `largest`. A longer text
/// than the input takes, put there by an editor, can still lose its decimal sign when edited, and a few
/// characters hold 0,0000001.
inline double readTypedSize(const QString& text, double largest)
{
    const double typed = platform::readTypedNumber(text);
    return withinSizes(typed, largest) ? typed : platform::notANumber;
}

/// As `readTypedSize`, but 0 in place of no number: where what an input cannot take counts as none, as for a
/// subsidy, which the payback then leaves out, and the sides of the photo tool's rectangle.
inline double readTypedSizeOrZero(const QString& text, double largest)
{
    const double typed = readTypedSize(text, largest);
    return std::isnan(typed) ? 0 : typed;
}

/// What an input of an area, or of a subsidy per m², holds: no number when it lies outside `withinAreaRange`.
inline double readTypedArea(const QString& text)
{
    return readTypedSize(text, largestArea);
}

/// Whether an input of that many characters, which takes only digits and a decimal sign, can hold the value:
/// its shortest decimal, less the 0 before a leading point, fits. Five hold 99999, 999.9 and 0.0001 (typed as
/// ",0001", shown as "0.0001"), but not 9999.99, which loses its point to become 999999.
inline bool fitsTypedInput(double value, int characters)
{
    if (!(value >= 0))
        return false;
    QString text = platform::numberText(value);
    if (text.startsWith("0."))
        text.remove(0, 1);
    return text.size() <= characters &&
           std::ranges::all_of(text, [](QChar character) { return character.isDigit() || character == '.'; });
}

/// The most walls in a project, and openings in a wall, that the screens add and a file may hold. The
/// screens draw a row for each, and a small file could hold millions.
inline constexpr qsizetype longestList = 1000;

// The windows editor's rules for an opening, which a file's openings are held to as well.

/// The characters that the windows editor takes for an opening's width or height, and for its quantity.
inline constexpr int longestOpeningSide = 5;
inline constexpr int longestQuantity = 3;
inline constexpr double largestOpeningSide = largestTyped(longestOpeningSide); ///< cm
/// The characters that the windows editor of 1.2 took for a side, with no other limit: its files hold sides
/// such as 120.25 and 1000.5, which a file may hold still, within `largestOpeningSide`.
inline constexpr int longestSavedOpeningSide = 10;
inline constexpr double largestQuantity = largestTyped(longestQuantity);

inline constexpr double squareCentimetresPerSquareMetre = 10000;

/// The area in m² of an opening given in centimetres, that many times over, before any rounding.
constexpr double openingArea(double quantity, double width, double height)
{
    return quantity * width * height / squareCentimetresPerSquareMetre;
}

// The largest opening stays within the largest area of a wall.
static_assert(openingArea(largestQuantity, largestOpeningSide, largestOpeningSide) < largestArea);

/// The area that the windows editor shows and stores for an opening: rounded to 2 decimals.
inline double roundedOpeningArea(const window_rekord& opening)
{
    return metody::round(openingArea(opening.ilosc, opening.szerokosc, opening.wysokosc), 2);
}

/// Whether a windows editor of ours could have stored the opening: a width and a height from 0 to
/// `largestOpeningSide` that an input of `longestSavedOpeningSide` characters can hold (`fitsTypedInput`),
/// a quantity from 0 to `largestQuantity`, not below `smallestSize` but 0, and the area that the editor
/// computes from them. An opening with no area yet, a row never typed in, counts 0 and so has to come to 0:
/// its row would show an area that neither the total nor the wall counts.
inline bool couldBeTypedOpening(const window_rekord& opening)
{
    const auto side = [](double value) {
        return value <= largestOpeningSide && fitsTypedInput(value, longestSavedOpeningSide);
    };
    return side(opening.szerokosc) && side(opening.wysokosc) && opening.ilosc >= 0 &&
           withinSizes(opening.ilosc, largestQuantity) &&
           opening.powierzchnia.value_or(0) == roundedOpeningArea(opening);
}

/// Adds up one area of each record, in order: `sumOfAreas(walls, &sciana_rekord::powierzchnia_calc)`.
/// The sum is rounded to 2 decimals after each addition, so that 0.1 and 0.2 make 0.3. An area that is
/// absent or not a number counts 0.
template <class Records, class AreaOf>
double sumOfAreas(const Records& records, AreaOf areaOf)
{
    double sum = 0;
    for (const auto& record : records) {
        const std::optional<double> area = std::invoke(areaOf, record);
        if (area && *area != 0 && !std::isnan(*area))
            sum = metody::round(sum + *area, 2);
    }
    return sum;
}

/// The openings' total once each has the area that its row in the windows editor gives it, which the editor
/// keeps within `largestArea`: a file's opening may lack its area until its row is edited.
inline double openingsTotal(const std::vector<window_rekord>& openings)
{
    return sumOfAreas(
        openings, [](const window_rekord& opening) { return std::optional(roundedOpeningArea(opening)); });
}

/// The size of the known rectangle on a photo: 0, or from `smallestSize` to what its inputs take, cm.
inline constexpr int longestRectangleSide = 10;
inline constexpr double largestRectangleSide = largestTyped(longestRectangleSide);

} // namespace app
