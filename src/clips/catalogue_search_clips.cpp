/*
 * Builds the catalogue's search form, the rows of its result list, the window body around them and
 * the strip that stands in for a folded window. The fields are created by the member initialisers
 * in the header, and the constructors here add labels, captions and layout. Fields and labels both
 * take their height from lineTop(), which keeps them level.
 */
#include "clips/catalogue_search_clips.h"

namespace clips {

namespace {
constexpr double linePitch = 78;
constexpr int firstRangeLine = 2;
constexpr double rangeHeadingHeight = 52;
constexpr double rowPadding = 16;
} // namespace

SearchFormClip::SearchFormClip()
{
    // Kind, name; thickness, acoustic insulation, permitted height, fire resistance
    int line = 0;
    // The order has to match the line numbers that the fields pass to lineTop(), since line++
    // hands them out from 0.
    for (const char* text : {"Rodzaj", "Nazwa", "Grubość", "Izolacyjność akustyczna", "Dopuszczalna wysokość",
                             "Odporność ogniowa"}) {
        const auto label = add<TextField>("label", {theme::margin, 0}, theme::label, 180);
        label->setText(text);
        label->setY(lineTop(line++) + std::floor((theme::touchSize - label->height()) / 2));
    }

    const double rangesTop = lineTop(firstRangeLine);
    add<Rule>("rule", {theme::margin, rangesTop - rangeHeadingHeight + 4},
              theme::contentWidth - 2 * theme::margin);
    for (const auto& [left, text] : {std::pair(fromLeft, "od"), std::pair(toLeft, "do")}) // From, to
        add<TextField>("label", {left + theme::control.padding, rangesTop - 32}, theme::smallLabel)
            ->setText(text);

    bt_wyczysc->setCaption("Wyczyść"); // Clear
    bt_szukaj->setCaption("Szukaj");   // Search
}

double SearchFormClip::lineTop(int line)
{
    return theme::margin + line * linePitch + (line >= firstRangeLine ? rangeHeadingHeight : 0);
}

Ptr<Input> SearchFormClip::addBound(std::string name, double left, int line)
{
    auto input = add<Input>(std::move(name), {left, lineTop(line)}, boundWidth);
    input->setKeyboard(Input::Keyboard::Number);
    return input;
}

mc_wyniki_wyszukiwania_item::mc_wyniki_wyszukiwania_item(int id, const QString& name, double width) : id(id)
{
    txt->setWidth(width - 2 * rowPadding);
    txt->setText(name);
    // Named with its class, as a virtual call made during construction would not reach an override
    // in a derived class.
    mc_wyniki_wyszukiwania_item::setWidth(width);
}

void mc_wyniki_wyszukiwania_item::setWidth(double width)
{
    // The width has to come first, because it decides how the name wraps and so the height read
    // next. A text 60 high makes a row of 92, unless touchSize is more.
    txt->setWidth(width - 2 * rowPadding);
    const double height = std::max(theme::touchSize, txt->height() + 2 * rowPadding);
    txt->setPosition({rowPadding, std::floor((height - txt->height()) / 2)});
    mc_tlo->setSize(width, height);
    m_rule->setWidth(txt->width());
    m_rule->setPosition({rowPadding, height - m_rule->height()});
}

void mc_wyniki_wyszukiwania_item::pressedChanged(bool pressed)
{
    mc_tlo->setFill(pressed ? platform::pressedShade(theme::clear) : theme::clear);
}

mc_wyniki_wyszukiwania_in_494::mc_wyniki_wyszukiwania_in_494()
{
    sp_lista->scrollDrag(true);
    sp_lista->setDirections(Qt::Vertical);
}

RestoreStrip::RestoreStrip() : Button({theme::stageWidth, theme::touchSize}, Kind::Secondary)
{
    setFrame({theme::blue});
    setCaptionMargins({});
    setCaption("Pokaż wyniki wyszukiwania"); // Show the search results
}

} // namespace clips
