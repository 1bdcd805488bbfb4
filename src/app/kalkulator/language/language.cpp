/*
 * Lets the user pick a country and one of its languages, and makes the matching texts live. Both
 * fields are filled through offer, which hands back what the field really selected, so config
 * follows the field and not a stored code that is no longer on offer. A country change refills the
 * languages first, and only then are the texts switched and the pair stored. The switch leaves the
 * panel's own captions as they are until ustaw_lang is called.
 */
#include "app/kalkulator/language/language.h"

#include "app/config.h"

#include <algorithm>

namespace app {

namespace {

constexpr auto storeName = "language";
constexpr int firstVariantDelay = 10; // ms; the owner does not listen yet while the panel is built
constexpr double labelLeft = 20;
constexpr double labelGap = 10;
constexpr double rightMargin = 30;
constexpr double widestField = 400;

std::vector<jezyk_rekord> languagesOfCountry()
{
    const auto country = std::ranges::find(config.countries_arr, config.country, &kraj_rekord::kod);
    return country == config.countries_arr.end() ? std::vector<jezyk_rekord>() : country->languages_arr;
}

/// Offers the records and returns the code that ends up selected: the wanted one, or else the first.
template <class Records>
QString offer(kit::select_2& field, const Records& records, const QString& wanted)
{
    field.removeAll();
    for (const auto& record : records)
        field.addItem(record.kod, record.nazwa);
    field.setSelectedData(wanted);
    return field.selectedData().toString();
}

} // namespace

language::language(std::string_view eventType, int /*mode*/) : protokol_ekranu(eventType)
{
    listenTo(*sel_kraj, event::change);
    listenTo(*sel_jezyk, event::change);

    const QVariantMap stored = platform::services().stores->read(storeName);
    config.language = stored["language"].toString();
    config.country = stored["country"].toString();
    // An empty language alone counts as no stored choice, and a stored country is then overwritten
    // too. The system's single code is tried in both fields.
    if (config.language.isEmpty())
        config.country = config.language = platform::services().desktop->languageCode();

    // Countries go first, since the languages are looked up by the country that this call settles
    // in config.
    fillCountries();
    fillLanguages();
    platform::after(firstVariantDelay, this, [this] { przestaw_lang(); });
    ustaw_lang();
}

void language::ustaw_lang()
{
    sel_kraj->setSubject(lang.language[0]);
    sel_jezyk->setSubject(lang.language[1]);
    txt_kraj->setText(lang.language[0] + ':');
    txt_jezyk->setText(lang.language[1] + ':');
    ustaw_scene();
}

void language::ustaw_scene()
{
    // With a scene 768 wide and a wider label of 90, column is 120, the field gets min(400, 618) =
    // 400 and left is (768 - 520) / 2 = 124, so both fields start at 244.
    const double column =
        metody::round(labelLeft + std::max(txt_kraj->width(), txt_jezyk->width()) + labelGap);
    const double fieldWidth = std::min(widestField, metody::round(szerokosc_sceny - column - rightMargin));
    const double left = metody::round((szerokosc_sceny - (column + fieldWidth)) / 2);
    txt_kraj->setX(left);
    txt_jezyk->setX(left);
    for (const auto& field : {sel_kraj, sel_jezyk}) {
        field->setWidth(fieldWidth);
        field->setX(left + column);
    }
}

void language::events(const Event& event)
{
    if (event.from(sel_kraj)) {
        config.country = sel_kraj->selectedData().toString();
        fillLanguages();
    } else {
        config.language = sel_jezyk->selectedData().toString();
    }
    przestaw_lang();
    platform::services().stores->write(storeName,
                                       {{"language", config.language}, {"country", config.country}});
}

void language::fillCountries()
{
    config.country = offer(*sel_kraj, config.countries_arr, config.country);
}

void language::fillLanguages()
{
    config.language = offer(*sel_jezyk, languagesOfCountry(), config.language);
}

void language::przestaw_lang()
{
    for (const auto& offered : languagesOfCountry()) {
        if (offered.kod == config.language)
            config.serwis_www = offered.url;
    }
    // Without a variant for the pair, the former texts stay live and nothing is reported.
    if (const TextSet* variant = variantFor(config.country, config.language)) {
        lang = *variant;
        report(word::wywolaj_zmiane_lang);
    }
}

} // namespace app
