#pragma once

#include "app/kalkulator/screen.h"
#include "clips/catalogue_tree_clips.h"

namespace app {

namespace word {
inline constexpr std::string_view wybrano_item = "wybrano_item";
} // namespace word

/// A row of the catalogue tree: its record's id, and its position on its level.
struct RowChoice {
    int id = 0;
    int i = 0;
};

/// A row of the catalogue tree. It reports a click on itself as "wybrano_item", grows with its name, and
/// holds the rows of the next level below itself, so that its height includes its open subtree.
class tree_item : public protokol_ekranu<clips::TreeRowClip, RowChoice> {
public:
    /// Takes markup, and shows it in the drawn style until the next ustaw_aktywnosc().
    void ustaw_nazwe(const QString& name);
    /// Takes the look of an open group or a chosen member, or loses it, as the selection in `data` says.
    void ustaw_aktywnosc();
    void ustaw_scene() final;
    /// For a row that stands one level deeper than others of its class.
    void indentName();

    const int id;
    const int i;

protected:
    tree_item(std::string_view eventType, int id, int i, const clips::TreeRowLook& look);

private:
    /// The id that the selection holds for this kind of row.
    virtual int selectedId() const = 0;
    void events(const Event& event) final;

    const bool m_isGroup;
};

/// A group of level 1, or a structure entry.
class tree_item_1 final : public tree_item {
public:
    tree_item_1(std::string_view eventType, int id, int i)
        : tree_item(eventType, id, i, clips::TreeRowLook::topGroup)
    {
    }

    /// 0xRRGGBB, for a square that nothing shows.
    void ustaw_kolor(unsigned colour) { mc_kwadrat->setFill(clips::theme::rgb(colour)); }

private:
    int selectedId() const override { return data.wybrana_grupa; }
};

/// A group of level 2 (`tryb` 1) or level 3 (`tryb` 2).
class tree_item_2 final : public tree_item {
public:
    tree_item_2(std::string_view eventType, int id, int i, int tryb)
        : tree_item(eventType, id, i, clips::TreeRowLook::subGroup), tryb(tryb)
    {
    }

    const int tryb;

private:
    int selectedId() const override { return tryb == 1 ? data.wybrana_podgrupa : data.wybrana_podpodgrupa; }
};

/// A product or system on level 2.
class tree_item_3 final : public tree_item {
public:
    tree_item_3(std::string_view eventType, int id, int i)
        : tree_item(eventType, id, i, clips::TreeRowLook::member)
    {
    }

private:
    int selectedId() const override { return data.wybrany_produkt; }
};

/// A product or system on level 3 or 4.
class tree_item_4 final : public tree_item {
public:
    tree_item_4(std::string_view eventType, int id, int i)
        : tree_item(eventType, id, i, clips::TreeRowLook::deepMember)
    {
    }

private:
    int selectedId() const override { return data.wybrany_produkt; }
};

} // namespace app
