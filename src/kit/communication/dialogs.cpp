/*
 * Shows and lays out the message dialogs and sizes the tooltip bubble. A dialog's set method
 * passes its texts to show, which puts the parts back into `mc`, fills them in and lays them out;
 * its events method empties `mc` again. The dialogs are laid out from the stage size, the bubble
 * from its own contents.
 */
#include "kit/communication/dialogs.h"

#include "app/lang.h"

#include <algorithm>

namespace kit {

using app::defaultTexts;

namespace {
constexpr QSizeF initialSize(100, 100);
constexpr double margin = 20;
constexpr double gap = 10;
constexpr double bodyLift = 50;
} // namespace

Dialog::Dialog(std::string_view eventType) : protokol_ekranu(eventType, initialSize)
{
    clear_object();
}

void Dialog::show(const QString& subject, const QString& body)
{
    // clear_object has taken these parts out, so each showing has to put them back.
    mc->addChild(o_tlo_1);
    mc->addChild(t_temat);
    mc->addChild(t_tresc);
    for (const auto& button : m_buttons)
        mc->addChild(button);
    t_temat->setText(subject);
    t_tresc->setMarkup(body);
    // Comes last, because the layout reads the height that the body has with its new text.
    ustaw_scene();
}

void Dialog::ustaw_scene()
{
    // The width goes first: the body's height, read below, depends on how its lines wrap.
    t_tresc->setWidth(szerokosc_sceny - 2 * margin);
    o_tlo_1->setSize(szerokosc_sceny, wysokosc_sceny);
    // On a stage 960 high, a body of 200 starts at 480 - 100 - 50 = 330. One of 900 would start at
    // -20, above the stage, so it gets 50 instead.
    const double bodyTop = metody::round(wysokosc_sceny / 2 - t_tresc->height() / 2) - bodyLift;
    t_tresc->setPosition({margin, bodyTop < 0 ? bodyLift : bodyTop});
    t_temat->setPosition({margin, t_tresc->y() - t_temat->height() - gap});

    // Starts one gap short, since n buttons have n - 1 gaps between them: three of width 100 give
    // 320.
    double rowWidth = -gap;
    for (const auto& button : m_buttons)
        rowWidth += button->width() + gap;
    double left = szerokosc_sceny / 2 - rowWidth / 2;
    if (m_buttons.size() == 1)
        left = metody::round(left);
    for (const auto& button : m_buttons) {
        button->setPosition({left, wysokosc_sceny - button->height() - margin});
        left += button->width() + gap;
    }
}

// The buttons keep the default set's captions in every variant.
alert::alert(std::string_view eventType)
    : Dialog(eventType), bt_ok(addButton<clips::bt_alert_tak>("bt_ok", defaultTexts.communication[3]))
{
}

void alert::set_alert(const QString& subject, const QString& body, const QString& parameter)
{
    param = parameter;
    show(subject, body);
}

void alert::events(const Event& event)
{
    if (event.from(bt_ok))
        clear_object();
}

// Members are initialised in the order of their declaration and addButton appends, so the row runs
// bt_tak, bt_nie, bt_anuluj.
confirm::confirm(std::string_view eventType)
    : Dialog(eventType), bt_tak(addButton<clips::bt_alert_tak>("bt_tak", defaultTexts.communication[0])),
      bt_nie(addButton<clips::bt_alert_nie>("bt_nie", defaultTexts.communication[1])),
      bt_anuluj(addButton<clips::bt_alert_nie>("bt_anuluj", defaultTexts.communication[2]))
{
}

void confirm::set_confirm(Answer onYes, Answer onNo, Answer onCancel, const QString& subject,
                          const QString& body)
{
    f_1 = std::move(onYes);
    f_2 = std::move(onNo);
    f_3 = std::move(onCancel);
    show(subject, body);
}

void confirm::events(const Event& event)
{
    // Emptied before the answer runs, as doing it afterwards would wipe a question that the answer
    // has just asked. An event from neither bt_tak nor bt_nie counts as cancel.
    clear_object();
    // A copy, because the answer may ask the next question.
    if (const Answer answer = event.from(bt_tak) ? f_1 : event.from(bt_nie) ? f_2 : f_3)
        answer();
}

komunikat::komunikat(std::string_view eventType) : Dialog(eventType)
{
    // The dialog itself is the link, as it has no buttons to tap.
    przemianuj_na_link(this);
}

chmurka::chmurka(std::string_view eventType) : protokol_ekranu(eventType, initialSize)
{
    metody::wyczysc_obiekt(*mc);
}

void chmurka::set_stage()
{
    constexpr double inset = 5;
    constexpr double bodyBelowSubject = 25;

    QSizeF bubble(t_temat->width() + 2 * inset, t_temat->height() + 2 * inset);
    // A part without a parent is not on show and must not add to the size.
    if (t_tresc->parent()) {
        widenBody();
        bubble = {t_tresc->width() + 2 * inset, t_tresc->height() + bodyBelowSubject + 3 * inset};
    }
    if (scena_na_mc->parent())
        bubble = {std::max(bubble.width(), scena_na_mc->width() + 2 * gap),
                  bubble.height() + scena_na_mc->height() + 2 * gap};

    o_tlo_1->setSize(bubble.width(), bubble.height());
    t_temat->setPosition({inset, inset});
    t_tresc->setPosition({inset, inset + bodyBelowSubject});
    // A wide scene can stretch the bubble beyond the body's own width. The body is fitted before
    // the scene is placed, because rewrapping can change its height.
    t_tresc->setWidth(bubble.width() - 2 * inset);
    scena_na_mc->setPosition({gap, t_tresc->y() + t_tresc->height() + gap});
}

/// Towards one line up to a comfortable width, and from there until the body is a wide block.
void chmurka::widenBody()
{
    constexpr double step = 20;
    constexpr double oneLine = 20;
    constexpr double widthPerHeight = 2.5;
    // Works out as the subject's width, but at least 190.
    const double comfortable = std::max(200.0, t_temat->width() + gap) - gap;

    t_tresc->setWidth(t_temat->width());
    while (t_tresc->height() > oneLine && t_tresc->width() < comfortable)
        t_tresc->setWidth(t_tresc->width() + step);
    // A body 100 high has to be at least 250 wide; rewrapping can lower it as it widens.
    while (t_tresc->height() * widthPerHeight > t_tresc->width())
        t_tresc->setWidth(t_tresc->width() + step);
}

} // namespace kit
