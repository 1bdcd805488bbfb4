#pragma once

#include "app/kalkulator/screen.h"
#include "clips/windows_clips.h"

namespace app {

class window_item;

/// Goes with wybrano_ok.
struct EditedWindows {
    int k = 0; ///< The wall's position in the list.
    std::vector<window_rekord> dane_arr;
};

/// The windows-and-doors editor: the openings of one wall, a row each, and their total area. It works on
/// a copy of the list, which OK hands back and cancel drops.
class windows final : public protokol_ekranu<clips::WindowsClip, EditedWindows> {
public:
    explicit windows(std::string_view eventType);

    void ustaw_wartosc_k(int wall) { k = wall; }
    void ustaw_windows_arr(const std::vector<window_rekord>& list);
    /// Gives an empty list its first row.
    void ustaw_startowo();
    void ustaw_scene() override;

private:
    void events(const Event& event) override;
    void rowReported(window_item& row);
    void rowEdited(window_item& row);
    void addWindow();
    void removeAskedWindow();
    void wyswietl_elementy();
    void oblicz_total();

    int k = 0;
    std::optional<int> mem_k; ///< The row that the delete question is about; void once the list changes.
    std::vector<window_rekord> dane_arr;
    const Ptr<Clip> scena_mc = std::make_shared<Clip>();
};

} // namespace app
