#pragma once

#include "app/kalkulator/hints/hints_switch.h"
#include "app/kalkulator/kalkulator_img/photo_editor.h"
#include "clips/photo_tool_clips.h"

namespace kit {
class aparat;
}

namespace app {

class kalkulator_img_akceptacja;

namespace word {
inline constexpr std::string_view uruchom_hint = "uruchom_hint";
} // namespace word

/// The photo tool's two screens.
namespace screen {
inline constexpr std::string_view wybor_zdjecia = "wybor_zdjecia";
inline constexpr std::string_view scena_zdjecia = "scena_zdjecia";
} // namespace screen

struct HintRequest {
    int nr = 0;     ///< The page.
    bool f = false; ///< Show it even when the hints are switched off.
};

struct PhotoAnswer {
    int k = 0;
    double powierzchnia = 0; ///< m²
    std::vector<zdjecie_rekord> tab;
    std::vector<foto_rekord> tab_mc;
};

/// The photo tool, which measures a wall's gross area on a photo of it. It gets the photo from the library
/// or the camera, has it accepted, and leads through the two steps: the reference's corners, then the
/// outline. What happens on the photo itself is PhotoEditor's.
///
/// It holds photos only while it is on the stage; each opening brings the wall's own again.
class kalkulator_img final
    : public protokol_ekranu<clips::PhotoToolClip, std::variant<HintRequest, PhotoAnswer>> {
public:
    explicit kalkulator_img(std::string_view eventType);

    void ustaw_tryb(PhotoMode mode) { m_editor.ustaw_tryb(mode); }
    /// Shows one of the tool's screens; any other name hides both.
    void uruchom(std::string_view name);
    /// Takes a wall's measurements and reopens the first, if it has a photo.
    void ustaw_dane_zdjecia(const std::vector<zdjecie_rekord>& k_img_tab,
                            const std::vector<foto_rekord>& k_img_tab_mc);
    void ustaw_wartosc_k(int wall) { k = wall; }

    void ustaw_lang();
    void ustaw_scene() override;
    void main_mouse_up() { m_editor.main_mouse_up(); }

private:
    struct Measurement {
        zdjecie_rekord record;
        Ptr<Clip> mc;
    };

    void events(const Event& event) override;
    void stageChanged() override;
    void layOutChoice();
    void layOutScene();

    // Getting a photo
    void uruchom_galerie();
    void loadChosen(const QString& path);
    void uruchom_aparat();
    void cameraReported();
    void akceptacja_zdjecia(const Ptr<Clip>& photo);
    void acceptViewReported();
    void przekaz_zdjecie(const Ptr<Clip>& photo);

    // Measuring it
    bool hasPhoto() const;
    void openMeasurement();
    void uruchom_tryb(std::string_view step);
    void askForHint(bool forced);
    void stepAccepted();
    void f_akcept_zakonczenia();
    void wybrano_ok();
    /// Asks whether the measurement may be lost.
    void ask(const QString& question, kit::Answer onYes);

    const Ptr<hints_switch> bt_hints = mc_in->add<hints_switch>("bt_hints");
    PhotoEditor m_editor{*mc_in_scena};
    const Ptr<Clip> scena_aparat = add("scena_aparat");
    const Ptr<Clip> scena_kalkulator_img_akceptacja = add("scena_kalkulator_img_akceptacja");
    // Created on first use
    Ptr<kit::aparat> m_cameraView;
    Ptr<kalkulator_img_akceptacja> m_acceptView;

    std::vector<Measurement> zdjecia_arr;
    static constexpr std::size_t i_aktywne_zdjecie = 0; ///< The only one that is shown and edited.
    int k = 0;
    /// The photo that the library is to deliver is tied to this; dropping it makes a late one go unheard.
    Ptr<platform::Object> m_libraryRequest;
};

} // namespace app
