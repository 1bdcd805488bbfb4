/*
 * Reads groups, members and structure entries out of the tables in data and returns them as fresh
 * lists. Group lookups filter by parent id, while member and structure lookups go through
 * recordsOf, which turns ids into records by way of a position index.
 */
#include "app/materialowy/tree/catalogue_tables.h"

#include "app/data.h"

namespace app {

namespace {

constexpr int levelsSearched = 2;

// An entry needs both a position and a record at it: with 10 records, position 10 or -1 is
// skipped, so the result can be shorter than the entry list.
CatalogueTables::Records recordsOf(const std::vector<katalog_przypisanie_rekord>* entries,
                                   const std::optional<CatalogueTables::Records>& records,
                                   const std::optional<ById<int>>& positions)
{
    CatalogueTables::Records found;
    if (!entries || !records)
        return found;
    for (const auto& entry : *entries) {
        const int* position = lookUp(positions, entry.id);
        if (position && *position >= 0 && *position < std::ssize(*records))
            found.push_back((*records)[*position]);
    }
    return found;
}

} // namespace

// The result holds references, so it sees later changes to data.
CatalogueTables CatalogueTables::products()
{
    return {data.grupy_produktow_arr, data.grupy_produktow_rel, data.produkty_grupy, data.produkty_arr,
            data.produkty_obj};
}

CatalogueTables CatalogueTables::systems()
{
    return {data.grupy_systemow_arr, data.grupy_systemow_rel, data.systemy_grupy, data.systemy_arr,
            data.systemy_obj};
}

CatalogueTables::Records CatalogueTables::structureBelow(int parentId)
{
    return recordsOf(lookUp(data.struktura_rel, parentId), data.struktura_arr, data.struktura_obj);
}

CatalogueTables::Groups CatalogueTables::groupsBelow(int parentId) const
{
    Groups found;
    if (groups)
        std::ranges::copy_if(*groups, std::back_inserter(found),
                             [&](const auto& group) { return group.id_n == parentId; });
    return found;
}

CatalogueTables::Groups CatalogueTables::filledGroupsBelow(int parentId) const
{
    Groups found = groupsBelow(parentId);
    // Counts the group's own members, then those of its children and grandchildren.
    std::erase_if(found, [this](const auto& group) { return !hasMembersWithin(group.id, levelsSearched); });
    return found;
}

CatalogueTables::Records CatalogueTables::sortedMembersOf(int groupId) const
{
    auto* entries = lookUp(members, groupId);
    // Equal places keep their stored order. The sort reaches data through the members reference,
    // although the method is const.
    if (entries)
        std::ranges::stable_sort(*entries, {}, &katalog_przypisanie_rekord::kolejnosc);
    return recordsOf(entries, records, positions);
}

// Depth first, stopping at the first member found. The falling level count also ends the search if
// groups refer to each other in a circle.
bool CatalogueTables::hasMembersWithin(int groupId, int levels) const
{
    if (const auto* own = lookUp(members, groupId); own && !own->empty())
        return true;
    const auto* below = levels > 0 ? lookUp(children, groupId) : nullptr;
    return below &&
           std::ranges::any_of(*below, [&](int child) { return hasMembersWithin(child, levels - 1); });
}

} // namespace app
