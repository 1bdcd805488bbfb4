#pragma once

#include "app/materialowy/tree/tree_item.h"

namespace app {

/// A tab of the catalogue, or a structure entry.
struct EntryChoice {
    int id = 0;
};

/// A tab of the catalogue tree. A click anywhere on it reports "wybrano_item".
class grupy_item final : public protokol_ekranu<clips::CatalogueTabClip, EntryChoice> {
public:
    enum class State { Inactive = 0, Active = 1, Marked = 2 };

    grupy_item(std::string_view eventType, int id);

    /// Takes markup.
    void ustaw_nazwe(const QString& name);
    /// A marked tab has the active one's colour without its background.
    void ustaw_aktywnosc(State state);

    const int id;

private:
    void events(const Event& event) override;
};

} // namespace app
