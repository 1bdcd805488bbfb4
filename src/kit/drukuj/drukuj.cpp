/*
 * Opens, lays out and closes the print preview, and routes its buttons to mail, print or PDF. The
 * owner hands over the document with ustaw_dane(), clears flaga_blokowania_wlaczenia and calls
 * ustaw_strone(), which draws it into a fresh PageStack shown in the scroller. The clips made at
 * the first opening are kept and put back at later ones, so code that can run earlier tests m_view
 * or m_bar first. The mail form has its own layer and answers through events().
 */
#include "kit/drukuj/drukuj.h"

#include "app/config.h"
#include "app/kalkulator/mail/mail.h"
#include "clips/report_clips.h"
#include "kit/drukuj/page_stack.h"
#include "kit/scroll/scroll.h"

namespace kit {

using app::config;
using app::lang;

namespace {
constexpr double viewWidth = 610;
constexpr double viewTop = 50;
constexpr double aboveAndBelowView = 210;
constexpr double barLeft = 17;
constexpr double barMargin = 20;
constexpr double betweenButtons = 18;
constexpr double noticeHalfWidth = 135;
constexpr double noticeTop = 10;
constexpr double emptyNoticeTop = 30;
} // namespace

drukuj::drukuj(std::string_view eventType) : protokol_ekranu(eventType)
{
    wylacz();
}

void drukuj::ustaw_dane(Ptr<lista_sekcji> body, Ptr<lista_elementow> header, app::mail_rekord rows)
{
    d = std::move(body);
    d_n = std::move(header);
    obj_mail = std::move(rows);
}

void drukuj::ustaw_strone()
{
    if (!flaga_blokowania_wlaczenia)
        wlacz();
}

void drukuj::komunikat_stop()
{
    metody::wyczysc_obiekt(*m_notice);
    if (m_bar)
        m_bar->mc_ok->setVisible(true);
}

void drukuj::wlacz()
{
    flaga_wlaczenia = true;
    metody::wyczysc_obiekt(*mc);
    metody::wyczysc_obiekt(*mc_temp);
    if (!m_view) {
        m_background = mc->add<clips::mc_drukuj_tlo>("mc_drukuj_tlo");
        createBar();
        m_view = mc->add<scroll>("scroll");
    }
    // The layer was emptied above, so its clips go back in from bottom to top; the background has
    // to come first or it would cover the rest.
    for (const auto& part : std::vector<Ptr<Clip>>{m_background, m_bar, m_notice, m_emptyNotice, m_view})
        mc->addChild(part);
    // The document counts as empty until wypelnij_strony() meets a section and hides the notice,
    // whose state then decides about the OK button.
    m_emptyNotice->setVisible(true);

    ustaw_scene();
    wypelnij_strony();
    if (m_emptyNotice->visible())
        m_bar->mc_ok->setVisible(false);
}

void drukuj::createBar()
{
    m_bar = mc->add<clips::mc_drukuj_menu>("mc_drukuj_menu");
    m_bar->mc_ok->setCaption("<b>" + lang.txt[config.is_ipad ? 95 : 72] + "</b>"); // Send, Print
    m_bar->mc_anuluj->setCaption("<b>" + lang.txt[90] + "</b>");
    m_bar->setButton(true);
    m_bar->listen(event::click, this, &drukuj::event_mouse);
}

void drukuj::wypelnij_strony()
{
    m_pages = std::make_shared<PageStack>(d_n);
    m_pages->setName("pages");
    for (auto& section : *d) {
        m_emptyNotice->setVisible(false);
        m_pages->addSection(section);
    }
    showPages();
}

// Also called after drukuj_kartki() has moved the stack to mc_temp, to bring the same pages back
// without drawing them again.
void drukuj::showPages()
{
    m_view->wyczysc_elementy();
    m_view->dodaj_element(m_pages);
}

void drukuj::wylacz()
{
    flaga_blokowania_wlaczenia = true;
    flaga_wlaczenia = false;
    app::data.f_param = app::Modal::None;
    metody::wyczysc_obiekt(*mc);
}

void drukuj::ustaw_scene()
{
    if (o_mail)
        o_mail->fitTo(szerokosc_sceny, wysokosc_sceny);
    m_notice->setPosition({szerokosc_sceny / 2 - noticeHalfWidth, noticeTop});
    m_emptyNotice->setPosition({m_notice->x(), emptyNoticeTop});
    // Before the first opening the background and the bar used below do not exist either, as they
    // are made together with the view.
    if (!m_view)
        return;

    // A new view is centred by its initial width; the layout after that one puts it right.
    metody::centreAcross(*m_view, szerokosc_sceny);
    m_view->setY(viewTop);
    m_view->fitTo(viewWidth, wysokosc_sceny - aboveAndBelowView);
    m_background->setSize(szerokosc_sceny, wysokosc_sceny);
    layOutBar();
}

/// Cancel stays at the left edge, and the two outputs together at the right one.
void drukuj::layOutBar()
{
    m_bar->setPosition({barLeft, wysokosc_sceny - m_bar->height() - barMargin});
    // The bar itself starts at barLeft, so that much comes off to reach its own coordinates. On a
    // scene 1000 wide, a button 100 wide gets x 863 and ends at 980, which is barMargin short of
    // the edge.
    m_bar->mc_ok->setX(szerokosc_sceny - barLeft - m_bar->mc_ok->width() - barMargin);
    m_bar->mc_pdf->setX(m_bar->mc_ok->x() - betweenButtons - m_bar->mc_pdf->width());
}

void drukuj::main_mouse_up()
{
    if (m_view)
        m_view->main_mouse_up();
}

void drukuj::event_mouse(const Event& event)
{
    if (event.from(m_bar->mc_anuluj))
        wylacz();
    else if (event.from(m_bar->mc_ok))
        config.is_ipad ? wyslij_zestawienie() : drukuj_kartki();
    else if (event.from(m_bar->mc_pdf))
        requestPdf();
}

void drukuj::uruchom_mail()
{
    wylacz_mail();
    if (!o_mail) {
        o_mail = std::make_shared<app::mail>("mail_event", app::mail::Mode::Estimate);
        o_mail->setName("mail");
        listenTo(o_mail);
    }
    // Set at each opening, as the form is kept between openings and the rows may have changed
    // since.
    o_mail->obj_mail = obj_mail;
    scena_mail->addChild(o_mail);
    ustaw_scene();
}

void drukuj::wylacz_mail()
{
    metody::wyczysc_obiekt(*scena_mail);
}

void drukuj::events(const Event& /*event*/)
{
    if (o_mail->event_str == app::word::zamknij_okno)
        wylacz_mail();
    else if (o_mail->event_str == app::word::wyslano)
        wylacz();
}

} // namespace kit
