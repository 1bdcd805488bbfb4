#pragma once

#include "app/catalogue_records.h"
#include "app/fizykaBudowli/epd/epd_records.h"
#include "app/records.h"

#include <QVariant>

namespace app {

/// The names of the screens, as `data.aktualny_param` holds them.
namespace screen {
inline constexpr std::string_view startowa = "startowa";
inline constexpr std::string_view sciany = "sciany";
inline constexpr std::string_view wynik = "wynik";
} // namespace screen

/// The values of `data.f_param`.
enum class Modal { None = 0, Expression = 1, Windows = 2, Help = 3, PhotoTool = 4, PrintPreview = 6 };

/// The state that the screens hand to each other. Nothing loads or saves it as a whole.
struct data_registry {
    // The choices of the results screen
    double wybrana_grubosc = 0; ///< mm
    int wybrany_material = 0;   ///< Index among the country's products.
    int wybrana_stacja_klimatyczna = 0;
    int wybrane_eta = 0;    ///< Id of the heating system's age.
    double fundings = 0;    ///< Subsidy, € per m².
    double funded_area = 0; ///< m²

    /// The walls screen's own list, from the moment the results button is pressed.
    std::shared_ptr<lista_scian> dane_arr = std::make_shared<lista_scian>();
    /// What the engine gave last.
    std::optional<std::vector<wspolczynnik_epd_rekord>> print_wyniki;
    /// Filled and handed out by `epd_data`.
    std::vector<sprawnosc_zrodla_rekord> heatingAges;

    // Screens and interaction
    std::string aktualny_param;
    Modal f_param = Modal::None;
    bool pokazuj_hints = true; ///< The photo tool's hint pages open by themselves.
    bool f_menu = false;       ///< The photo tool's side menu is slid in.
    double fps = 25;           ///< As measured.
    double fps_start = 25;     ///< What the measured rate is held against.
    bool slowSlides = false;   ///< A slide has met a low frame rate; all later ones ease in fewer frames.

    // The server's user. There is no login, so these keep their defaults.
    QString id_user;
    double cena_koncowa = 0;
    int login_user_id = 0;
    QString login_user_name;
    QVariantList lista_kalkulacji_arr;
    QVariantList lista_pozycji_arr;

    // The materials catalogue's tables, which nothing fills
    std::vector<katalog_grupa_rekord> grupy_arr{{.id = 1, .nazwa = "Produkty"},
                                                {.id = 2, .nazwa = "Systemy"}};
    std::optional<std::vector<katalog_grupa_rekord>> grupy_produktow_arr, grupy_systemow_arr;
    std::optional<ById<std::vector<int>>> grupy_produktow_rel, grupy_systemow_rel; ///< Child groups.
    std::optional<std::vector<katalog_pozycja_rekord>> produkty_arr, systemy_arr, struktura_arr;
    std::optional<ById<int>> produkty_obj, systemy_obj, struktura_obj; ///< Positions in those lists.
    std::optional<ById<std::vector<katalog_przypisanie_rekord>>> produkty_grupy, systemy_grupy, struktura_rel;
    std::optional<std::vector<katalog_pozycja_rekord>> tree_produkty, tree_systemy; ///< What is searched.
    std::optional<ById<int>> tree_produkty_rel, tree_systemy_rel;
    zestawienie_rekord zestawienie_obj;

    // The catalogue's open groups and chosen entry, each with the position of its row
    int wybrana_grupa = 0, wybrana_grupa_i = -1;
    int wybrana_podgrupa = 0, wybrana_podgrupa_i = 0;
    int wybrana_podpodgrupa = 0, wybrana_podpodgrupa_i = 0;
    int wybrany_produkt = 0, wybrany_produkt_i = 0;

    // The catalogue's query; a bound of 0 is no bound
    int szukaj_rodzaj = 0;
    QString szukaj_nazwa;
    double szukaj_grubosc_od = 0, szukaj_grubosc_do = 0;
    double szukaj_ia_od = 0, szukaj_ia_do = 0;
    double szukaj_dw_od = 0, szukaj_dw_do = 0;
    double szukaj_oo_od = 0, szukaj_oo_do = 0;

    // Colours and textures, and their positions by id
    std::optional<std::vector<katalog_pozycja_rekord>> kolory_arr, tekstury_arr;
    std::optional<ById<int>> kolory_obj, tekstury_obj;

    // Reserved for a login and a price list; nothing reads or writes these
    std::optional<QVariantList> grupy_zestawien_arr, grupy_kolorystyczne_arr, struktury_arr,
        grupy_tekstur_arr, zestawy_arr, rozwiazania_arr, tree_grupy_kolorystyczne, tree_grupy_systemow,
        tree_grupy_produktow;
    std::optional<QVariantMap> login_user_data, grupy_produktow_obj, grupy_produktow_is, grupy_systemow_obj,
        grupy_systemow_is, grupy_zestawien_obj, grupy_zestawien_is, grupy_zestawien_rel, kolory_is,
        tekstury_is, grupy_kolorystyczne_obj, grupy_kolorystyczne_is, struktury_obj, struktury_is,
        grupy_tekstur_obj, grupy_tekstur_is, produkty_is, systemy_is, zestawy_obj, zestawy_is, zestawy_grupy,
        rozwiazania_obj, rozwiazania_is, struktura_is, tree_grupy_kolorystyczne_rel, tree_grupy_systemow_rel,
        tree_systemy_rel_g, tree_grupy_produktow_rel, tree_produkty_rel_g;
    std::optional<QString> akutalna_data_cennika;
    QVariantMap kolory_dane;
    int serwer_status = 0, login_status = 0, zestawienie_id = 0;
    QString login_key_id, login_key_hash, session_id, startowy_plik;
    double domyslna_powierzchnia = 10, domyslna_user_ilosc = 0;
    bool flaga_tree_grupy_kolorystyczne = false, flaga_tree_grupy_systemow = false,
         flaga_tree_systemy = false, flaga_tree_grupy_produktow = false, flaga_tree_produkty = false;
};

extern data_registry data;

} // namespace app
