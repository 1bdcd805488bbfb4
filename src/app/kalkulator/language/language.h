#pragma once

#include "app/kalkulator/screen.h"
#include "clips/start_clips.h"

namespace app {

namespace word {
/// Another variant of the texts has become live.
inline constexpr std::string_view wywolaj_zmiane_lang = "wywolaj_zmiane_lang";
} // namespace word

/// The country and language panel. It starts from the stored choice or the system's language, makes the
/// matching texts live, and stores what the user changes.
class language final : public protokol_ekranu<clips::LanguageClip> {
public:
    explicit language(std::string_view eventType, int mode = 1);

    void ustaw_lang();
    void ustaw_scene() override;

private:
    void events(const Event& event) override;
    void fillCountries();
    void fillLanguages();
    void przestaw_lang();
};

} // namespace app
