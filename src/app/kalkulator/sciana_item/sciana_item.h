#pragma once

#include "app/kalkulator/sciana_item/wall_requests.h"
#include "app/kalkulator/screen.h"
#include "clips/wall_form_clips.h"

namespace app {

struct WallPhotoRequest : PhotoRequest {
    int k = 0;
};

/// Goes with wybrano_ok.
struct AcceptedWall {
    int k = 0;
    sciana_rekord wall;
};

/// Goes with wybrano_anuluj.
struct CancelledWall {
    int k = 0;
};

using WallFormPayload =
    std::variant<WindowsRequest, WallExpression, WallPhotoRequest, AcceptedWall, CancelledWall>;

/// The wall form: a wall's gross area, its windows and doors, and the net area that is left. One form
/// serves all walls. It works on its own copy of the values, which leave it only with OK.
class sciana_item final : public protokol_ekranu<clips::WallFormClip, WallFormPayload> {
public:
    explicit sciana_item(std::string_view eventType);

    /// The gross area. How it was obtained is set apart.
    void ustaw_powierzchnie(double area);
    void ustaw_powierzchnie_typ(AreaSource source) { m_wall.powierzchnia_typ = source; }
    void ustaw_wyrazenie_w(double value) { m_wall.wyrazenie_w = value; }
    void ustaw_wyrazenie_str(const QString& expression) { m_wall.wyrazenie_str = expression; }
    void ustaw_windows(const std::vector<window_rekord>& windows);
    void ustaw_k_img_tab(const std::vector<zdjecie_rekord>& measurements) { m_wall.k_img_tab = measurements; }
    void ustaw_k_img_tab_mc(const std::vector<foto_rekord>& photos) { m_wall.k_img_tab_mc = photos; }

    /// Takes the keyboard focus from whichever input has it.
    void ustaw_focus();
    /// Brings the openings, the net area and the three figures up to date.
    void oblicz_powierzchnie_koncowa();
    void ustaw_scene() override;

    int k = 0; ///< The wall's position in the list.

private:
    void events(const Event& event) override;
    void stageChanged() override;
    void areaTyped();
    void askForEditor(std::string_view word, WallFormPayload request);
    void askForPhotoTool(PhotoMode mode);
    void accept();
    void askToCancel();

    sciana_rekord m_wall;
    bool m_cancelAsked = false;
};

} // namespace app
