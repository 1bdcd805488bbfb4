#pragma once

#include "app/catalogue_records.h"

#include <optional>
#include <vector>

namespace app {

/// A view of the tables in `data` for one kind of catalogue entry. An absent table reads as an empty one,
/// and an id that leads to no record is passed over.
struct CatalogueTables {
    using Groups = std::vector<katalog_grupa_rekord>;
    using Records = std::vector<katalog_pozycja_rekord>;

    static CatalogueTables products();
    static CatalogueTables systems();
    /// The children of a structure entry, in their stored order.
    static Records structureBelow(int parentId);

    /// In display order; parent 0 gives the top level.
    Groups groupsBelow(int parentId) const;
    /// Those of them that have a member no more than two levels further down.
    Groups filledGroupsBelow(int parentId) const;
    /// In the order of their places. The group's list in `data` is left sorted.
    Records sortedMembersOf(int groupId) const;

    bool hasMembersWithin(int groupId, int levels) const;

    const std::optional<Groups>& groups;
    const std::optional<ById<std::vector<int>>>& children;
    std::optional<ById<std::vector<katalog_przypisanie_rekord>>>& members;
    const std::optional<Records>& records;
    const std::optional<ById<int>>& positions;
};

} // namespace app
