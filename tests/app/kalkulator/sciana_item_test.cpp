/*
 * Works through the form for a single wall, from typing an area to taking over the results of the
 * three editors. Most tests start with the form open on a new wall, act as the user or as an
 * editor would, and then compare the shown figures or the stored record. Net area is gross less
 * openings, rounded to two places, and decides whether the form can be accepted. Cancelling and
 * giving up the keyboard are checked as well.
 */
#include "app/kalkulator/sciany/sciany.h"
#include "support/app_driver.h"

#include <gmock/gmock.h>

using namespace support;
using namespace app;
using testing::ElementsAre;

namespace {

class WallForm : public testing::Test {
protected:
    WallForm() { user.openWallForm(); }

    /// Gross, openings and net, without their labels.
    QStringList figures() const
    {
        // Each field holds its label and, on the last line, the figure with its unit.
        QStringList all;
        for (const char* name : {"txt_wa", "txt_wda", "txt_ca"})
            all.append(user.text(name).section('\n', -1).remove(" m²"));
        return all;
    }

    /// Answers as the three editors would, the photo tool last.
    void useAllEditors() const
    {
        // The order counts: each call after the openings sets the gross area anew, so the photo's
        // 30 replaces the expression's 20 and is noted as the source.
        user.wallsScreen()->ustaw_windows(0, openings);
        user.wallsScreen()->ustaw_wyrazenie(0, "4*5", 20);
        user.wallsScreen()->ustaw_dane_kalkulator_img(0, 30, measurements, photos);
    }

    AppDriver user;
    // The one without an area counts as 0, so together they make 0.3.
    const std::vector<window_rekord> openings{{.powierzchnia = 0.1}, {}, {.powierzchnia = 0.2}};
    const std::vector<zdjecie_rekord> measurements{{.znacznik_szerokosc = 80}};
    const std::vector<foto_rekord> photos{{std::make_shared<Clip>()}};
};

} // namespace

TEST_F(WallForm, AcceptsOnlyANetAreaAboveZero)
{
    const struct {
        // Empty text counts as 0, 0.004 has a net area that rounds to 0, and two separators make
        // NaN. The form stays open after each refusal, so the next text goes into the same wall.
        const char *typed, *gross, *net;
    } refused[] = {{"", "0", "0"}, {"0.004", "0.004", "0"}, {"1,2,3", "NaN", "NaN"}};
    for (const auto& [typed, gross, net] : refused) {
        user.fill("ti_powierzchnia", typed);
        user.tap("sciana_item/bt_ok");
        EXPECT_EQ(user.text("alert/t_tresc"), "Area must be greater than 0") << typed;
        user.tap("alert/bt_ok");
        EXPECT_THAT(figures(), ElementsAre(gross, "0", net));
    }

    // The comma serves as a decimal point, while the minus sign and the unit are dropped. The
    // gross area keeps its 0.005, and the net area rounds up to 0.01, just enough to be accepted.
    user.fill("ti_powierzchnia", "-0,005 m");
    user.tap("sciana_item/bt_ok");
    EXPECT_EQ(user.walls()[0].powierzchnia, 0.005);
    EXPECT_EQ(user.walls()[0].powierzchnia_calc, 0.01);
}

TEST_F(WallForm, SubtractsTheOpeningsDownToZero)
{
    user.wallsScreen()->ustaw_windows(0, openings);
    // 0 - 0.3 is held at 0, not shown as negative. The figures follow at once, without accepting
    // the form.
    EXPECT_THAT(figures(), ElementsAre("0", "0.3", "0"));
    user.fill("ti_powierzchnia", "10");
    EXPECT_THAT(figures(), ElementsAre("10", "0.3", "9.7"));
}

TEST_F(WallForm, KeepsWhatEveryEditorGaveAndNotesTheLastSource)
{
    useAllEditors();
    user.tap("sciana_item/bt_ok");
    // The net area is 30 - 0.3 = 29.7. The expression and its result of 20 stay in the record
    // although the photo came later.
    sciana_rekord expected{WallState::Stored, 30,    AreaSource::Photo, 29.7, 0.3, "4*5", 20, openings,
                           measurements,      photos};
    EXPECT_THAT(user.walls(), ElementsAre(expected));

    // The one form serves another wall in between, which inherits nothing.
    user.addWall("5");
    EXPECT_EQ(user.walls()[1],
              (sciana_rekord{WallState::Stored, 5, AreaSource::Typed, 5, 0, "", 0, {}, {}, {}}));

    user.tap("bt_edit#0");
    user.fill("ti_powierzchnia", "12,5");
    user.tap("sciana_item/bt_ok");
    // Typing replaces the gross area and its source and gives 12.5 - 0.3 = 12.2. Expression,
    // openings, measurements and photos are untouched.
    expected.powierzchnia = 12.5;
    expected.powierzchnia_typ = AreaSource::Typed;
    expected.powierzchnia_calc = 12.2;
    EXPECT_EQ(user.walls()[0], expected);
}

TEST_F(WallForm, CancelDropsANewWallAndRestoresAStoredOne)
{
    user.fill("ti_powierzchnia", "10");
    user.tap("sciana_item/bt_anuluj");
    // Answering no returns to the form with the typed 10 still in it, which is then stored.
    user.tap("confirm/bt_nie");
    user.tap("sciana_item/bt_ok");
    // A copy, because the loop below compares the list with its earlier state.
    const lista_scian stored = user.walls();
    EXPECT_EQ(stored.at(0).powierzchnia, 10);

    for (const char* opener : {"bt_edit", "bt_new_wall"}) {
        user.tap(opener);
        useAllEditors();
        user.tap("sciana_item/bt_anuluj");
        user.tap("confirm/bt_tak");
        EXPECT_EQ(user.walls(), stored) << opener;
    }
}

TEST_F(WallForm, AsksForThePhotoToolInTheModeOfTheButton)
{
    // A screen of its own, so that no tool opens over the form.
    const auto screen = user.stage->add<sciany>("bare", {}, "asked");
    screen->fitTo(640, 1136);
    screen->dodaj_nowa_sciane();
    // What the photo tool gave before has to be handed back to it with the next request, in either
    // mode.
    screen->ustaw_dane_kalkulator_img(0, 30, measurements, photos);
    PhotoRequest request;
    screen->listen("asked", &user, [&] { request = std::get<PhotoRequest>(screen->event_obj); });

    for (const auto& [button, mode] : {std::pair{"bare/bt_area_img_simple", PhotoMode::Rectangle},
                                       {"bare/bt_area_img", PhotoMode::Marker}}) {
        user.tap(button);
        EXPECT_THAT(request, testing::FieldsAre(mode, measurements, photos));
    }
}

TEST_F(WallForm, TakesNoKeysBeneathAQuestionOrAnEditor)
{
    // The Tab lies between two digits to show that the focus cannot be moved back into the input
    // either. Anything that got through would change the 10.
    const auto typeAtIt = [this] {
        user.type("7");
        user.key(Qt::Key_Tab);
        user.type("7");
        EXPECT_EQ(user.text("ti_powierzchnia"), "10");
    };
    user.fill("ti_powierzchnia", "10");
    user.back(); // Raises a question without a tap, so the input still has the focus.
    typeAtIt();
    user.tap("confirm/bt_nie");

    // Opened by a direct call, since a tap on a button would take the focus from the input and
    // hide the case under test.
    for (const auto open : {&kalkulator::uruchom_edytor_wyrazen, &kalkulator::uruchom_edytor_windows}) {
        user.tap("ti_powierzchnia");
        std::invoke(open, user.shell);
        typeAtIt();
        user.back();
    }
}
