#pragma once

#include "kit/drukuj/druk_records.h"
#include "kit/metody.h"

#include <map>

namespace kit {

/// A document laid out on pages, one below the other. A page is a sheet and a content layer over it; the
/// printer and the PDF take the content layers alone.
class PageStack final : public Clip {
public:
    /// The header is drawn on every page. Drawing writes its defaults into the records.
    explicit PageStack(Ptr<lista_elementow> header) : d_n(std::move(header)) {}

    /// Starts a new page and goes on to further ones as they fill up.
    void addSection(druk_sekcja_rekord& section);

    /// By page number, from 1.
    const std::map<int, Ptr<Clip>>& contentLayers() const { return mc_tresci; }

private:
    void dodaj_strone();
    void wstaw_naglowek();
    /// Places an element of the body and returns its height.
    double dodaj_element(druk_element_rekord& element);
    bool needsNewPage(double height) const;
    Ptr<Clip> draw(druk_element_rekord& element) const;
    void put(const Ptr<Clip>& drawn, double x, double y) const;

    const Ptr<lista_elementow> d_n;
    std::map<int, Ptr<Clip>> mc_kartki;
    std::map<int, Ptr<Clip>> mc_tresci;
    int wypelniana_strona = 0; ///< The page being filled.
    double poz_y = 0;          ///< Where its next element goes, before the top margin is added.
    double strona_poz_y = 0;   ///< Where the next page goes.
};

} // namespace kit
