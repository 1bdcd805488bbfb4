/*
 * Flows a report's elements down numbered pages. Each section opens a page, each element is drawn
 * first because its height decides whether it still fits, and poz_y carries the running position
 * from one to the next. draw() and put() work on the page numbered wypelniana_strona, so a page
 * must exist before anything is drawn.
 */
#include "kit/drukuj/page_stack.h"

#include "clips/report_clips.h"
#include "kit/drukuj/elements.h"

namespace kit {

namespace {
constexpr double margin_left = 50;
constexpr double margin_right = 50;
constexpr double margin_top = 20;
constexpr double margin_bottom = 40;
constexpr double poz_y_start = 90; // Below the header.
constexpr double betweenSheets = 20;
} // namespace

void PageStack::addSection(druk_sekcja_rekord& section)
{
    dodaj_strone();
    for (auto& element : section.elementy) {
        const double height = dodaj_element(element);
        if (!element.abs && !element.blokuj_y)
            poz_y += height;
    }
}

void PageStack::dodaj_strone()
{
    const int page = ++wypelniana_strona;
    mc_kartki[page] = add<clips::mc_drukuj_kartka>("mc_kartka", {0, strona_poz_y});
    mc_tresci[page] = add("mc_tresc", {0, strona_poz_y});
    strona_poz_y += mc_kartki[page]->height() + betweenSheets;
    poz_y = poz_y_start;
    wstaw_naglowek();
}

void PageStack::wstaw_naglowek()
{
    for (auto& element : *d_n) {
        if (const auto drawn = draw(element))
            put(drawn, element.xx, element.yy);
    }
}

double PageStack::dodaj_element(druk_element_rekord& element)
{
    const auto drawn = draw(element);
    // A gap moves the position on without ever starting a page.
    if (!drawn)
        return element.rodzaj == ElementKind::Gap ? element.wysokosc : 0;

    if (!element.abs && needsNewPage(drawn->height()))
        dodaj_strone();
    // The jump comes after the page check, so yy applies to the page on which the element really
    // lands.
    if (element.f_y_nadpisz)
        poz_y = element.yy;
    put(drawn, element.xx, element.abs ? element.yy : poz_y);
    return drawn->height();
}

/// What is too tall for the top of one page would be too tall for the next as well.
bool PageStack::needsNewPage(double height) const
{
    // On a sheet 800 high the limit is 760: from poz_y 600 a height of 140 just fits and 150 does
    // not.
    const double limit = mc_kartki.at(wypelniana_strona)->height() - margin_bottom;
    return poz_y != poz_y_start && poz_y + margin_top + height > limit;
}

Ptr<Clip> PageStack::draw(druk_element_rekord& element) const
{
    return drawElement(element, mc_kartki.at(wypelniana_strona)->width() - margin_left - margin_right);
}

void PageStack::put(const Ptr<Clip>& drawn, double x, double y) const
{
    drawn->setPosition({margin_left + x, margin_top + y});
    mc_tresci.at(wypelniana_strona)->addChild(drawn);
}

} // namespace kit
