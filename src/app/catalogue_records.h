#pragma once

#include <QString>

#include <map>

namespace app {

template <class Value>
using ById = std::map<int, Value>;

/// What an optional map holds for the id; null when the map is absent or lacks it.
template <class OptionalMap>
auto* lookUp(OptionalMap& map, int id)
{
    return map && map->contains(id) ? &map->at(id) : nullptr;
}

/// A group of the materials catalogue, or one of its tabs.
struct katalog_grupa_rekord {
    int id = 0;
    int id_n = 0;       ///< The parent group; 0 at the top.
    QString nazwa;      ///< Markup.
    unsigned kolor = 0; ///< 0xRRGGBB
};

/// A product, a system or a structure entry.
struct katalog_pozycja_rekord {
    int id = 0;
    QString nazwa; ///< Markup in the tree, plain text in the search lists.
    /// What a system is searched by: numbers as texts, with a decimal comma or point.
    QString grubosc, izolacyjnosc_akustyczna, dopuszczalna_wysokosc, odpornosc_ogniowa;
};

/// A product or system as a member of a group.
struct katalog_przypisanie_rekord {
    int id = 0;
    double kolejnosc = 0; ///< Its place in the group.
};

/// A bill of materials.
struct zestawienie_rekord {
    bool f = false; ///< There is one.
    QString nazwa;
};

} // namespace app
