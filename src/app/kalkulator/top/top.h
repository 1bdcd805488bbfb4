#pragma once

#include "app/kalkulator/screen.h"
#include "clips/shell_clips.h"

#include <array>

namespace app {

namespace word {
inline constexpr std::string_view drukuj = "drukuj";
inline constexpr std::string_view bt_nowa = "bt_nowa";
inline constexpr std::string_view bt_otworz = "bt_otworz";
inline constexpr std::string_view bt_zapisz = "bt_zapisz";
inline constexpr std::string_view wyloguj = "wyloguj";
// The router knows these, but the bar has nothing that sends them.
inline constexpr std::string_view bt_menu_glowne = "bt_menu_glowne";
inline constexpr std::string_view bt_kalkulator = "bt_kalkulator";
} // namespace word

/// The top bar: two logos and the print button. Its project buttons and login badge work but stay
/// hidden. It also measures the frame rate, since it is there for the whole run.
class top final : public protokol_ekranu<clips::TopBarClip> {
public:
    explicit top(std::string_view eventType);

    void ustaw_lang();
    void ustaw_scene() override;
    void wlacz_wydruk();
    void wylacz_wydruk();
    void ustaw_login();
    void ukryj_login() { mc_login->setVisible(false); }
    void ustaw_aktywne_menu(std::string_view /*menu*/) {}
    void ustaw_stan() {}

private:
    void events(const Event& event) override;
    void reportIfConfirmed(std::string_view word, const QString& subject, const QString& body);
    void countFrame();
    void captionShownButtons();

    std::array<QString, 4>
        m_captions; ///< What the buttons were given, in the order of captionShownButtons().

    int ticks = 0;   ///< Frames since the rate was last written.
    qint64 last = 0; ///< When that was.
};

} // namespace app
