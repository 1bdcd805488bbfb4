#pragma once

#include "app/records.h"

namespace app {

/// Every number in plain decimals, as the screens show it. JSON has no NaN and no infinities, so they go in
/// as null. Photos are left out: each has an empty `mc`.
QString projectToJson(const projekt_rekord& project);

/// A key that is missing or null takes its record's default, and unknown keys are ignored. Nothing when
/// there is no list of walls, a value is of the wrong sort, or a list has more than `longestList` entries;
/// nor when a wall holds an area that no form could have given (a gross, net or openings area other than 0
/// whose size is below `smallestSize` or beyond `largestArea`), or openings that the windows editor could
/// not have shown (see `couldBeTypedOpening`, and a total past `largestArea`), or when a stored wall, or one
/// whose form was open, holds what the wall form could never have stored (a net area that is not above 0, a
/// negative gross or openings area). An expression's value outside the areas' range, a side of a photo's
/// rectangle outside what its inputs take and a thickness that the results screen does not offer come back
/// as 0, and so does an opening's quantity of 1 with no area, which 1.2 and 1.3 wrote for a quantity that
/// was no number and counted nothing for. Every wall that comes back is in a known state and has one empty
/// photo to each measurement.
std::optional<projekt_rekord> projectFromJson(const QString& json);

} // namespace app
