#pragma once

#include "app/kalkulator/mail/mail_records.h"
#include "kit/drukuj/druk_records.h"
#include "kit/metody.h"
#include "platform/printing.h"

namespace app {
class mail;
}

namespace clips {
class mc_drukuj_menu;
}

namespace kit {

class PageStack;
class scroll;

/// The print preview: a document as a scrolling stack of pages, over a bar from which it is mailed,
/// printed or turned into a PDF (output.cpp). It reports nothing, and closes itself when it is done.
class drukuj final : public protokol_ekranu<Clip> {
public:
    explicit drukuj(std::string_view eventType);

    /// Keeps the body, the page header and the e-mail's rows for the next opening. The two lists stay
    /// shared with the caller, who sees the defaults that drawing writes into them.
    void ustaw_dane(Ptr<lista_sekcji> body, Ptr<lista_elementow> header, app::mail_rekord rows);
    /// Opens the preview and draws every page anew, unless it is blocked.
    void ustaw_strone();
    void komunikat_start() {}
    /// Shows the OK button, which a document without sections hides.
    void komunikat_stop();
    /// Closes and blocks the preview. An open e-mail form stays up.
    void wylacz();
    void wylacz_mail();
    void main_mouse_up();
    /// The captions keep the language of the first opening.
    void ustaw_lang() {}
    void ustaw_scene() override;
    /// The PDF as Base64 text. Nothing is sent and the preview stays open.
    QString pobierz_do_pdf();
    /// A print has been handed to the print system, which has not answered yet.
    bool printing() const { return my_pj && my_pj->sending(); }

    /// While it is set, ustaw_strone() does nothing. Every close sets it.
    bool flaga_blokowania_wlaczenia = true;

private:
    void wlacz();
    void createBar();
    void layOutBar();
    void wypelnij_strony();
    void showPages();
    void event_mouse(const Event& event);
    void events(const Event& event) override;
    void uruchom_mail();

    // The outputs
    void wyslij_zestawienie() { uruchom_mail(); }
    void drukuj_kartki();
    void requestPdf();
    void drukuj_do_pdf();
    QByteArray buildPdf();

    Ptr<lista_sekcji> d = std::make_shared<lista_sekcji>();
    Ptr<lista_elementow> d_n = std::make_shared<lista_elementow>();
    app::mail_rekord obj_mail;
    bool flaga_wlaczenia = false; ///< The preview is open.

    // The layers, bottom to top
    const Ptr<Clip> mc = add("mc");
    const Ptr<Clip> mc_temp = add("mc_temp"); ///< Holds the pages while a print job takes them.
    const Ptr<Clip> scena_mail = add("scena_mail");

    // What the main layer holds while the preview is open
    Ptr<Clip> m_background;
    Ptr<clips::mc_drukuj_menu> m_bar;
    const Ptr<Clip> m_notice = std::make_shared<Clip>();
    const Ptr<Clip> m_emptyNotice = std::make_shared<Clip>(); ///< Visible while there is no page.
    Ptr<scroll> m_view;
    Ptr<PageStack> m_pages;

    Ptr<app::mail> o_mail;
    std::optional<platform::PrintJob> my_pj;
    std::optional<platform::PdfDocument> o_pdf;
};

} // namespace kit
