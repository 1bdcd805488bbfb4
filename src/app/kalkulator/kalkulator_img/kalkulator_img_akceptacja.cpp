/*
 * Shows one photo fitted to the stage and passes on the verdict: one button reports a bare word,
 * the other hands the photo back with its word. The photo sits in a wrapper, and each new photo or
 * stage size runs the whole layout again.
 */
#include "app/kalkulator/kalkulator_img/kalkulator_img_akceptacja.h"

namespace app {

using clips::theme::margin;

kalkulator_img_akceptacja::kalkulator_img_akceptacja(std::string_view eventType) : protokol_ekranu(eventType)
{
    przemianuj_na_link(bt_anuluj, bt_ok);
    bt_anuluj->setCaption(lang.sciany[8]); // Take another photo
    bt_ok->setCaption(lang.sciany[9]);     // Measure this photo
    ustaw_scene();
}

void kalkulator_img_akceptacja::ustaw_zdjecie(const Ptr<Clip>& photo)
{
    m_photo = photo;
    metody::wyczysc_obiekt(*m_wrapper);
    m_wrapper->addChild(photo);
    ustaw_scene();
}

void kalkulator_img_akceptacja::ustaw_scene()
{
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
    bt_anuluj->setPosition({margin, wysokosc_sceny - bt_anuluj->height() - margin});
    bt_ok->setPosition({szerokosc_sceny - bt_ok->width() - margin, bt_anuluj->y()});

    // The scale returns to 1 first, so that the last fit does not enter into this one. The mask
    // copies the wrapper's final position and size, so it has to come after the centring.
    m_wrapper->setScale(1);
    metody::skaluj_mc(*m_wrapper, szerokosc_sceny, wysokosc_sceny);
    metody::centreAcross(*m_wrapper, szerokosc_sceny);
    metody::centreDown(*m_wrapper, wysokosc_sceny);
    mc_maska->setPosition(m_wrapper->position());
    mc_maska->setSize(m_wrapper->width(), m_wrapper->height());
}

void kalkulator_img_akceptacja::events(const Event& event)
{
    if (event.from(bt_anuluj))
        report(word::wybrano_anuluj);
    else if (event.from(bt_ok))
        handOver(word::wybrano_ok, {m_photo});
}

void kalkulator_img_akceptacja::stageChanged()
{
    if (onStage())
        return;
    metody::wyczysc_obiekt(*m_wrapper);
    m_photo.reset();
}

} // namespace app
