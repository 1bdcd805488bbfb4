#pragma once

#include "clips/parts/parts.h"
#include "kit/scrollpain/ScrollPain.h"

namespace clips {

namespace catalogue {
inline constexpr double rowWidth = theme::contentWidth - 2;
inline constexpr QColor activeText = theme::rgb(0xD20014);
inline constexpr QColor rowText = theme::rgb(0x414141);
inline constexpr QColor tabText = theme::rgb(0x666565);
} // namespace catalogue

/// A tab of the catalogue; the active one stands on a card.
class CatalogueTabClip : public Button {
public:
    CatalogueTabClip();

    const Ptr<Card> mc_tlo_set;
};

/// What takes the taps on a row, and darkens it while pressed.
class RowLink : public Box {
public:
    explicit RowLink(QSizeF size) : Box(size, {theme::clear, theme::inputRadius}) {}

protected:
    void pressedChanged(bool pressed) override;
};

/// How one kind of tree row is drawn.
struct TreeRowLook {
    double indent;
    int textSize;
    bool isGroup; ///< It has an arrow.

    static const TreeRowLook topGroup, subGroup, member, deepMember;
};

/// A row of the catalogue's tree, with the container of its children.
class TreeRowClip : public Clip {
public:
    explicit TreeRowClip(const TreeRowLook& look);

    /// Turns a group's arrow.
    void showOpen(bool open);

    const TextFormat drawnFormat;
    const Ptr<Box> mc_tlo;
    const Ptr<Box> mc_tlo_2; ///< The highlight.
    const Ptr<Box> mc_kwadrat;
    const Ptr<TextField> txt;
    const Ptr<RowLink> mc_link;
    const Ptr<Clip> mc_pod;

private:
    Ptr<Icon> m_closedArrow;
    Ptr<Icon> m_openArrow;
};

/// The heading of a bill of materials. The first line of its text is left blank for the label.
class mc_tree_zestawienie : public Box {
public:
    mc_tree_zestawienie();

    const Ptr<TextField> txt;
};

class CatalogueTreeClip : public Clip {
    static constexpr double cardTop = theme::touchSize + 10;

public:
    const Ptr<Card> mc_tlo = add<Card>("mc_tlo", {0, cardTop}, QSizeF(theme::contentWidth, 600 - cardTop));
    const Ptr<Clip> scena_grupy = add("scena_grupy");
    const Ptr<Clip> scena_grupy_nad = add("scena_grupy_nad");
    const Ptr<kit::ScrollPain> sp_main = add<kit::ScrollPain>("sp_main", {1, cardTop});
};

} // namespace clips
