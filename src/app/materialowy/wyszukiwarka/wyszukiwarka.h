#pragma once

#include "app/kalkulator/screen.h"
#include "clips/catalogue_search_clips.h"

namespace app {

namespace word {
inline constexpr std::string_view szukaj = "szukaj";
} // namespace word

/// The catalogue's search form: the kind, a name and, for systems, four ranges. Its search button stores the
/// query in `data` and reports "szukaj"; filling the result window is the owner's task.
class wyszukiwarka final : public protokol_ekranu<clips::SearchFormClip> {
public:
    explicit wyszukiwarka(std::string_view eventType);

private:
    /// A range input and the field of `data` that it fills.
    struct Bound {
        clips::Input& input;
        double& stored;
    };

    void events(const Event& event) override;
    std::array<Bound, 8> bounds() const;
    void wypelnij_cb_rodzaj();
    void wybierz_rodzaj(int kind);
    void pobierz_szukaj();
    void wyczysc_szukaj();
};

} // namespace app
