/*
 * Exercises the screen that lists the walls: adding, editing and deleting them, scrolling, totals,
 * and the exchange of whole projects with the rest of the application. Tests either go through the
 * driver's taps or load a list of walls directly, and then read the visible parts, the row texts
 * or the stored list. A wall's state decides what happens on loading: stored ones are listed,
 * while new or edited ones open the form. Global language and project data are shared with the
 * shell.
 */
#include "app/kalkulator/sciany/sciany.h"
#include "support/app_driver.h"

#include <gmock/gmock.h>

using namespace support;
using namespace app;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Without an area, as in wall({}), the gross area is 0 and the net area stays unset, which is not
// the same record as wall(0).
sciana_rekord wall(std::optional<double> area, WallState state = WallState::Stored)
{
    sciana_rekord record;
    record.typ = state;
    record.powierzchnia = area.value_or(0);
    record.powierzchnia_calc = area;
    return record;
}

class WallsScreen : public testing::Test {
protected:
    WallsScreen() { user.back(); }

    void load(const lista_scian& walls) const { user.wallsScreen()->ustaw_dane_arr(walls); }

    /// The rows and the total, without the empty captions of the rows' buttons.
    QStringList list() const
    {
        QStringList lines = user.texts("wall_list");
        lines.removeAll("");
        return lines;
    }

    std::vector<std::string> partsShown() const
    {
        std::vector<std::string> names{"bt_new_wall_start", "bt_new_wall", "bt_wyniki",
                                       "mc_sciany_line",    "total_row",   "sciana_item"};
        // Keeps the order of the list above, which the expectations rely on.
        std::erase_if(names, [this](const auto& name) { return !user.shows(name); });
        return names;
    }

    AppDriver user;
};

} // namespace

TEST_F(WallsScreen, ShowsWhatEachSituationAllows)
{
    EXPECT_THAT(partsShown(), ElementsAre("bt_new_wall_start"));
    EXPECT_THAT(user.walls(), IsEmpty());

    user.addWall("10");
    EXPECT_THAT(partsShown(), ElementsAre("bt_new_wall", "bt_wyniki", "mc_sciany_line", "total_row"));

    user.tap("bt_edit");
    EXPECT_THAT(partsShown(), ElementsAre("sciana_item"));

    // A wall without a net area is listed, but there is nothing to calculate, so the button for
    // the results is missing.
    load({wall({})});
    EXPECT_THAT(partsShown(), ElementsAre("bt_new_wall", "mc_sciany_line", "total_row"));

    user.tap("bt_del");
    user.tap("confirm/bt_tak");
    // After the last deletion the line and the total stay, unlike on the untouched screen at the
    // start.
    EXPECT_THAT(partsShown(), ElementsAre("bt_new_wall_start", "mc_sciany_line", "total_row"));
    EXPECT_THAT(list(), ElementsAre("Total net area: 0 m²"));

    // This stands in for the results button while there is no area, and a tap on it does not leave
    // the screen.
    user.tap("bt_wyniki_n");
    EXPECT_EQ(data.aktualny_param, screen::sciany);
}

TEST_F(WallsScreen, ListsEditsAndDeletesWalls)
{
    for (const char* area : {"5", "7", "0,2"})
        user.addWall(area);
    user.tap("bt_edit#1");
    EXPECT_EQ(user.text("ti_powierzchnia"), "7");
    user.fill("ti_powierzchnia", "0.1");
    user.tap("sciana_item/bt_ok");

    // Both answers must leave the wall alone. Only the yes further down deletes it, and the
    // remaining walls are numbered anew from 1.
    for (const char* answer : {"confirm/bt_nie", "confirm/bt_anuluj"}) {
        user.tap("bt_del#0");
        user.tap(answer);
    }
    EXPECT_EQ(user.walls().size(), 3);

    user.tap("bt_del#0");
    user.tap("confirm/bt_tak");
    EXPECT_THAT(list(),
                ElementsAre("Wall 1 (area: 0.1 m²)", "Wall 2 (area: 0.2 m²)", "Total net area: 0.3 m²"));
}

TEST_F(WallsScreen, HandsOutItsLiveList)
{
    data.wybrana_grubosc = 85;
    // Taken before the wall is added. The project shares the list, so the later wall shows up in
    // it, and the results screen gets that same list and no copy.
    const projekt_rekord project = user.wallsScreen()->get_dane();
    user.addWall("10");
    EXPECT_EQ(project.wybrana_grubosc, 85);
    EXPECT_EQ(project.dane_arr->size(), 1);

    user.tap("bt_wyniki");
    EXPECT_EQ(data.dane_arr, project.dane_arr);
    EXPECT_EQ(data.aktualny_param, screen::wynik);
}

TEST_F(WallsScreen, TakesACopyOfAProjectAndIgnoresOneWithoutWalls)
{
    // The last wall has a state outside the known ones and is left out of both rows and total. An
    // unset or NaN area is listed but adds nothing, so the total is 12.5.
    const auto walls = std::make_shared<lista_scian>(
        lista_scian{wall(12.5), wall({}), wall(platform::notANumber), wall(9, WallState{7})});
    user.wallsScreen()->set_dane({60, 1, 2, 3, walls});
    // Emptying the source after the call must not reach the screen. The project without a list is
    // then ignored as a whole, so the numbers 60, 1, 2, 3 remain too.
    walls->clear();
    user.wallsScreen()->set_dane({90, 4, 5, 6, nullptr});

    EXPECT_THAT(list(), ElementsAre("Wall 1 (area: 12.5 m²)", "Wall 2 (area: 0 m²)", "Wall 3 (area: NaN m²)",
                                    "Total net area: 12.5 m²"));
    EXPECT_THAT(user.wallsScreen()->get_dane(), testing::FieldsAre(60, 1, 2, 3, testing::NotNull()));

    user.wallsScreen()->wyczysc_kalkulacje();
    EXPECT_THAT(list(), ElementsAre("Total net area: 0 m²"));
}

TEST_F(WallsScreen, OpensTheUnfinishedWallsOfAProjectInTurn)
{
    // The unfinished walls open from the last to the first: 4, 3, 1. Cancelling makes an edited
    // wall stored again and removes the new one, which leaves 1, 2 and 4.
    load({wall(1, WallState::Edited), wall(2), wall(3, WallState::New), wall(4, WallState::Edited)});
    for (const char* area : {"4", "3", "1"}) {
        EXPECT_EQ(user.text("ti_powierzchnia"), area);
        user.tap("sciana_item/bt_anuluj");
        user.tap("confirm/bt_tak");
    }
    EXPECT_THAT(user.walls(), ElementsAre(wall(1), wall(2), wall(4)));
}

TEST_F(WallsScreen, AQuestionDoesNotApplyToAProjectThatArrivesBeneathIt)
{
    // The question concerns the second wall. One arriving list has no such wall and the other has
    // a different one there, so a yes that still went by position would fail or hit the wrong
    // wall.
    for (const lista_scian& arriving : {lista_scian{}, {wall(5), wall(6, WallState::New)}}) {
        for (const std::string button : {"bt_del#1", "sciana_item/bt_anuluj"}) {
            load({wall(1), wall(2, button == "bt_del#1" ? WallState::Stored : WallState::New)});
            user.tap(button);
            load(arriving);
            user.tap("confirm/bt_tak");
            EXPECT_EQ(user.walls(), arriving) << button;
        }
    }
}

TEST_F(WallsScreen, ADragScrollsWithoutPressingAndEndsWhereverItIsReleased)
{
    load(lista_scian(200, wall(10)));
    const QPointF start = Place("bt_del#5").position;
    // Starts on a delete button. Since the finger travels 200 units, the list scrolls and no
    // question may appear.
    user.drag(start, start - QPointF(0, 200));
    EXPECT_FALSE(user.shows("confirm/bt_tak"));

    user.drag(start, {start.x(), 50});
    const QPointF left = Place("bt_del#5").position;
    // The first drag took the row up by 200 and the second by start.y - 50, which leaves it at 50
    // - 200 whatever the start was.
    EXPECT_EQ(left.y(), 50 - 200);
    user.moveTo(start);
    user.frames();
    EXPECT_EQ(Place("bt_del#5").position, left);

    // After scrolling, a tap must still reach the row that is drawn under it.
    user.tap("bt_edit#12");
    EXPECT_EQ(user.walls()[12].typ, WallState::Edited);
}

TEST_F(WallsScreen, LongFiguresShrinkToTheirRoom)
{
    const auto fits = [this](const char* path) {
        const auto field = user.find<platform::TextField>(path);
        return field->textSize().width() <= field->width();
    };
    // Far longer than any real figure, so the text can fit its field just by getting smaller.
    auto huge = wall(1.2345678901234567e+300);
    huge.windows_arr = {{.powierzchnia = 123456789012345680000.0}};
    load({huge});
    EXPECT_TRUE(fits("wall_row/txt_nazwa"));
    EXPECT_TRUE(fits("total_row/txt"));

    user.tap("bt_edit");
    for (const char* figure : {"txt_wa", "txt_wda", "txt_ca"})
        EXPECT_TRUE(fits(figure)) << figure;
}

TEST_F(WallsScreen, FollowsTheWindowAndTheLanguage)
{
    user.addWall("10");
    user.resize({1200, 1136});
    lang = lang_bl_fr;
    // A new language reaches the standing screen through this call, not by the assignment alone.
    user.shell->ustaw_lang();
    EXPECT_EQ(user.text("bt_new_wall"), lang_bl_fr.txt[2]);
    // At a height of 1136 a unit is a pixel, so the screen is 1200 units wide and the centre of a
    // row lies at 600.
    EXPECT_EQ(user.find("bt_wyniki")->position(), QPointF(300, 1020));
    EXPECT_EQ(Place("wall_row").position.x(), 600);

    user.tap("bt_edit");
    user.resize({640, 1400});
    EXPECT_EQ(user.find("bt_area_img")->x(), 330);
    // The form follows a resize while it is open: its lower part keeps 121 units from the bottom
    // edge.
    EXPECT_EQ(user.find("mc_dol")->position(), QPointF(20, 1400 - 121));
}

TEST_F(WallsScreen, BackOffersToCloseTheApplication)
{
    user.openWallForm();
    user.back();
    // Answering no must lead back to the open form and not close it along with the question.
    user.tap("confirm/bt_nie");
    EXPECT_FALSE(user.desktop->exited);
    EXPECT_TRUE(user.shows("sciana_item"));

    user.back();
    user.tap("confirm/bt_tak");
    EXPECT_TRUE(user.desktop->exited);
}

TEST_F(WallsScreen, ItsWordForHelpOpensThePageItNames)
{
    const auto screen = user.wallsScreen();
    // Sends the word by hand. Word and payload have to be in place before the dispatch, because
    // listeners read them from the screen.
    screen->event_str = word::uruchom_help;
    screen->event_obj = HelpRequest{2};
    screen->dispatch(screen->event_name());
    // Page 2 takes its text from entry 4 of the help texts, and the field shows each "<br>" as a
    // line break.
    EXPECT_THAT(user.texts("help"), testing::Contains(lang.help[4].replace("<br>", "\n")));
}
