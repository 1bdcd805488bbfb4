/*
 * Lays out the top bar, reports its buttons and measures the frame rate. The layout depends on
 * which buttons are visible and how wide they are, so wlacz_wydruk(), wylacz_wydruk() and
 * ustaw_login() end in ustaw_scene(), which gives out any missing captions before it places
 * anything. Some clicks are reported at once, while others first go through a question in
 * reportIfConfirmed().
 */
#include "app/kalkulator/top/top.h"

namespace app {

namespace {
// Along a bar of the drawn width; they stretch with it.
constexpr double firmLogoRoom = 280;
constexpr double buttonsLeft = 300;

constexpr double buttonGap = 5;
constexpr double printMargin = 30;
constexpr qint64 measuringTime = 1000; // ms
} // namespace

top::top(std::string_view eventType) : protokol_ekranu(eventType, {100, 40})
{
    przemianuj_na_link(mc_login, bt_nowa, bt_zapisz, bt_otworz, bt_print);
    for (const auto& button : {bt_nowa, bt_zapisz, bt_otworz, bt_print})
        button->setVisible(false);
    ukryj_login();
    ustaw_lang();
    ustaw_scene();
    ustaw_aktywne_menu("kalkulator");
    platform::everyFrame(this, &top::countFrame);
}

void top::ustaw_lang()
{
    captionShownButtons();
}

/// A hidden button takes its caption when it is next laid out shown: all four are hidden at the start, whose
/// first frame their captions' layout would delay by a millisecond.
void top::captionShownButtons()
{
    const std::pair<clips::Button*, int> captions[] = {
        {bt_nowa.get(), 67}, {bt_otworz.get(), 68}, {bt_zapisz.get(), 69}, {bt_print.get(), 72}};
    for (std::size_t index = 0; index < std::size(captions); ++index) {
        const auto [button, key] = captions[index];
        // Comparing with the last caption given avoids setting the same text at each layout, yet
        // lets a change of language through.
        if (button->visible() && m_captions[index] != lang.txt[key]) {
            m_captions[index] = lang.txt[key];
            button->setCaption(m_captions[index]);
        }
    }
}

void top::ustaw_scene()
{
    captionShownButtons();
    // Positions along the bar grow with the stage: at 1.5 times the drawn width the first button
    // starts at 450, not 300.
    const double stretch = szerokosc_sceny / clips::theme::stageWidth;
    mc_tlo->setWidth(szerokosc_sceny);
    metody::centreAcross(*mc_logo, firmLogoRoom * stretch);

    const double firstLeft = metody::round(buttonsLeft * stretch);
    double left = firstLeft;
    // A hidden button takes no room. With buttons 100 wide the three start at 300, 405 and 510;
    // without the middle one, the last moves to 405.
    for (const auto& button : {bt_nowa, bt_otworz, bt_zapisz}) {
        if (button->visible()) {
            button->setX(left);
            left += button->width() + buttonGap;
        }
    }
    bt_print->setX(szerokosc_sceny - bt_print->width() - printMargin);

    const double right = bt_print->visible() ? bt_print->x() : szerokosc_sceny;
    // Centres the logo between the firm logo's room and the print button, or the stage's edge if
    // that button is hidden: 280 and 900 give a middle of 590.
    metody::centreAcross(*mc_logo_2, metody::round(firmLogoRoom * stretch) + right);
    // On a narrow bar the project buttons take the product logo's place.
    mc_logo_2->setVisible(left == firstLeft || left <= mc_logo_2->x());
}

void top::wlacz_wydruk()
{
    bt_print->setVisible(true);
    ustaw_scene();
}

void top::wylacz_wydruk()
{
    bt_print->setVisible(false);
    ustaw_scene();
}

void top::ustaw_login()
{
    // A user id of 0 means that nobody is logged in.
    const bool loggedIn = data.login_user_id != 0;
    mc_login->setVisible(loggedIn);
    mc_login->txt_nazwa->setText(loggedIn ? lang.txt[126] + ' ' + data.login_user_name : QString());
    ustaw_scene();
}

void top::events(const Event& event)
{
    if (event.from(bt_print)) {
        report(word::drukuj);
    } else if (event.from(mc_login)) {
        report(word::wyloguj);
    } else if (event.from(bt_zapisz)) {
        report(word::bt_zapisz);
    } else if (event.from(bt_nowa)) {
        reportIfConfirmed(word::bt_nowa, lang.txt[73], lang.txt[74]);
    } else if (event.from(bt_otworz)) {
        // Opening asks first only if at least one of the two lists has something in it; a new
        // project asks every time.
        if (data.lista_kalkulacji_arr.isEmpty() && data.lista_pozycji_arr.isEmpty())
            report(word::bt_otworz);
        else
            reportIfConfirmed(word::bt_otworz, lang.txt[58], lang.txt[60]);
    }
}

void top::reportIfConfirmed(std::string_view word, const QString& subject, const QString& body)
{
    // The word is captured as a view, so its characters must outlive the question. The constants
    // in namespace word do.
    confirm_connection::set_confirm(guarded([this, word] { report(word); }), {}, {}, subject, body);
}

void top::countFrame()
{
    ++ticks;
    const qint64 now = platform::services().clock->now();
    if (now - last < measuringTime)
        return;
    // Divides by the time that really passed, not by measuringTime: 90 frames in 1500 ms give 60.
    // The test above keeps the divisor from being 0.
    data.fps = double(ticks) / double(now - last) * 1000;
    ticks = 0;
    last = now;
}

} // namespace app
