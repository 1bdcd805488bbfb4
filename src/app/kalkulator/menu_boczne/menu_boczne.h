#pragma once

#include "app/kalkulator/screen.h"
#include "clips/side_menu_clips.h"
#include "kit/disp/set_position.h"

namespace app {

namespace word {
inline constexpr std::string_view wybrano_narzedzie = "wybrano_narzedzie"; ///< With ToolChoice.
inline constexpr std::string_view zmiana_skali = "zmiana_skali";           ///< With ZoomChoice.
inline constexpr std::string_view reset_skali = "reset_skali";
inline constexpr std::string_view zmiana_offset = "zmiana_offset"; ///< With OffsetChoice.
} // namespace word

/// The steps of a measurement: placing the reference's corners, and drawing the outline.
namespace step {
inline constexpr std::string_view znacznik = "znacznik";
inline constexpr std::string_view obrys = "obrys";
} // namespace step

struct ToolChoice {
    static constexpr int addOrMove = 0;
    static constexpr int remove = 1;

    int nr = addOrMove;
};

struct ZoomChoice {
    double skala = 1;
};

struct OffsetChoice {
    double offset = 0;
};

/// The side menu of the photo tool: the two editing tools, the photo's zoom, and how far above the finger a
/// dragged point sits. It slides out of view to a small tab, and keeps `data.f_menu` true while it is shown.
/// The setters report nothing.
class menu_boczne final
    : public protokol_ekranu<clips::SideMenuClip, std::variant<ToolChoice, ZoomChoice, OffsetChoice>> {
public:
    explicit menu_boczne(std::string_view eventType);

    void ustaw_pozycje_skali(double value);
    void ustaw_pozycje_offset(double value);
    void ustaw_narzedzie(int nr);
    /// The tools are dimmed in every mode but "obrys"; they can be chosen all the same.
    void ustaw_tryb(std::string_view mode);
    void main_mouse_up();
    void ustaw_scene() override;

    double skala_max = 4;
    double skala_min = 0.05;
    double skala_krok = 0.1;
    double offset_max = 70;
    double offset_min = 0;

private:
    void events(const Event& event) override;
    void clicked(const Event& event);
    void swiped(const Event& event);
    void hide();
    void show();
    void chooseTool(int nr);
    void stepZoom(double step);
    void dragZoomKnob();
    void dragOffsetKnob();

    int nr_narzedzia = ToolChoice::addOrMove;
    double skala = 1;
    double offset = 20;
    // Where inside its knob the pointer went down, while that knob is dragged.
    std::optional<double> d_y, d_x;

    const Ptr<kit::set_position> m_panelSlide = std::make_shared<kit::set_position>("pos_menu_event", mc_in);
    const Ptr<kit::set_position> m_tabSlide =
        std::make_shared<kit::set_position>("pos_pokaz_event", bt_pokaz);
};

} // namespace app
