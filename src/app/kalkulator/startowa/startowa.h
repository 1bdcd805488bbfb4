#pragma once

#include "app/kalkulator/language/language.h"

namespace app {

namespace word {
inline constexpr std::string_view dodaj_sciane = "dodaj_sciane";
// The router knows these, but the screen has nothing that sends them.
inline constexpr std::string_view otworz_projekt = "otworz_projekt";
inline constexpr std::string_view koniec_animacji = "koniec_animacji";
inline constexpr std::string_view bt_start = "bt_start";
} // namespace word

/// The start screen: the house, the country and language panel, and the button for the first wall. It
/// passes the panel's reports on as its own.
class startowa final : public protokol_ekranu<clips::StartClip> {
public:
    explicit startowa(std::string_view eventType);

    void ustaw_lang();
    void ustaw_scene() override;

private:
    void events(const Event& event) override;

    const Ptr<Clip> scena_language = add("scena_language");
    const Ptr<language> o_language = scena_language->add<language>("language", {}, "language_event");
};

} // namespace app
