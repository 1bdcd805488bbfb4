/*
 * Tests the results screen from the list of walls through its parameter page to its results page.
 * The wheels, tabs and subsidy inputs write the user's choices, the engine turns them and the
 * stored walls into data.print_wyniki, and the second page shows the outcome. The tests watch that
 * path at three points: the texts on stage, the stored results and the engine's own run counter. A
 * wheel may still be moving after it is let go, so the helpers decide by their frames whether it
 * stops or glides on.
 */
#include "app/calcData/materialy_baza.h"
#include "app/fizykaBudowli/epd/epd_calc.h"
#include "app/kalkulator/wynik/wynik.h"
#include "support/app_driver.h"

#include <gmock/gmock.h>

using namespace support;
using app::data;
using testing::ElementsAre;

namespace {

// The order counts: the label lists below are compared by position, and index 1 is read as the
// climate station.
constexpr const char* wheels[] = {"sel_grubosci", "sel_stacja_klimatyczna", "sel_eta"};

QStringList wheelLabels()
{
    QStringList labels;
    for (const char* wheel : wheels)
        labels << Driver::find<kit::select>(wheel)->get_selected_data()->label;
    return labels;
}

/// Slowly, so that the wheel does not glide on.
void turn(Driver& user, const std::string& wheel, int items)
{
    const Place band(wheel + "/mc_tlo_set");
    user.press(band);
    // An item is 36 high, and dragging upwards moves on to later items: one item takes the
    // thickness from 70 to 75 mm. The frames before the release hold the wheel still, which takes
    // away its speed.
    user.moveTo(band.position - QPointF(0, 36 * items));
    user.frames(3);
    user.release();
    user.frames();
}

/// From 70 mm: it stands at 80 mm when let go, and glides on to 100 mm in the frames after.
void flickThickness(Driver& user)
{
    const Place band("sel_grubosci/mc_tlo_set");
    user.press(band);
    // A distance of 60 is 60 / 36 = 1.67 items, nearest to the second, hence 80 mm. The release
    // follows the last movement without a pause, so the wheel keeps its speed.
    for (const double distance : {0, 30, 60}) {
        user.moveTo(band.position - QPointF(0, distance));
        user.frames();
    }
    user.release();
}

/// What the report would print for gas heating, kWh a year.
double storedEnergy()
{
    // The engine must have run before this is called, since value() throws when there are no
    // results. A saving is stored as a negative number, and the sign is turned here.
    const auto* row = app::findResultRow(data.print_wyniki.value(), app::epd_symbol::PE);
    return -std::get<double>(row->wynik_gaz_ziemny.value);
}

QRectF onStage(std::string_view path)
{
    // Maps the clip's own extent through all its parents, so that clips from different containers
    // can be compared.
    const auto clip = Driver::find(path);
    return clip->stageTransform().mapRect(clip->extent());
}

/// With one wall of 100 m², at the list of walls.
class ResultsScreen : public testing::Test {
protected:
    ResultsScreen() { user.addWall("100"); }

    bool tapRunsTheEngine(const char* path)
    {
        // The old results are cleared first, so any that are there after the tap come from a new
        // run. After a false answer the results stay empty, and storedEnergy() would throw until
        // the engine runs again.
        data.print_wyniki.reset();
        user.tap(path);
        return data.print_wyniki.has_value();
    }

    AppDriver user;
};

} // namespace

TEST_F(ResultsScreen, StepsBetweenItsPagesAndKeepsItsTabs)
{
    user.goToParameters();
    EXPECT_EQ(user.text("txt_results"), "Parameters");
    EXPECT_TRUE(user.find<platform::RadioButton>("rb_0/rb")->selected());
    EXPECT_FALSE(user.shows("rb_1") || user.shows("rb_2") || user.shows("mc_in_2"));
    // A value other than the radio's own is planted, so that the 0 below can only come from the
    // tap.
    data.wybrany_produkt = 7;
    EXPECT_FALSE(tapRunsTheEngine("rb_0"));
    EXPECT_EQ(data.wybrany_produkt, 0);

    EXPECT_TRUE(tapRunsTheEngine("bt_dalej"));
    EXPECT_EQ(user.text("txt_results"), "Results");
    EXPECT_FALSE(user.shows("bt_dalej") || user.shows("mc_in_1"));
    EXPECT_TRUE(tapRunsTheEngine("bt_cost_saving"));
    user.tap("bt_co2");
    user.tap("bt_electric_heating");

    // The first bt_powrot returns to page 1 and the second leaves the screen for the list of
    // walls.
    EXPECT_FALSE(tapRunsTheEngine("bt_powrot"));
    EXPECT_TRUE(user.shows("mc_in_1"));
    user.tap("bt_powrot");
    EXPECT_FALSE(user.shows("wynik") || user.shows("bt_print"));

    user.goToResults();
    EXPECT_EQ(user.text("txt_wartosc"), "101\nt/50 years");
    // Frame 2 marks the chosen tab of each pair. The tabs that are not chosen differ in colour
    // between the two pairs, white in one and grey in the other.
    for (const auto& [name, frame, colour] : {std::tuple{"bt_co2", 2, "#0183b4"},
                                              {"bt_cost_saving", 1, "#ffffff"},
                                              {"bt_electric_heating", 2, "#0183b4"},
                                              {"bt_gas_heating", 1, "#666666"}}) {
        EXPECT_EQ(user.find<clips::Tab>(name)->frame(), frame) << name;
        EXPECT_EQ(user.find<clips::Tab>(name)->txt->format().color.name(), colour) << name;
    }

    // The screen was left from page 2, yet the next visit opens on page 1.
    user.back();
    user.goToParameters();
    EXPECT_TRUE(user.shows("mc_in_1"));
}

TEST_F(ResultsScreen, EachWheelChangesItsChoiceAndTheResults)
{
    user.goToParameters();
    EXPECT_THAT(wheelLabels(), ElementsAre("70 mm", "Saint Hubert", "built between 2001 and 2005"));
    for (const char* wheel : wheels) {
        // Taken anew for each wheel, because the earlier wheels stay turned and have already moved
        // the figure.
        const double before = storedEnergy();
        turn(user, wheel, 1);
        EXPECT_NE(storedEnergy(), before) << wheel;
    }
    EXPECT_EQ(data.wybrana_grubosc, 75);
    EXPECT_EQ(data.wybrane_eta, 6);

    user.tap("bt_dalej");
    EXPECT_EQ(user.text("txt_param_2_w"), "75 mm");
    EXPECT_EQ(user.text("txt_param_3_w"), "Uccle");
    EXPECT_EQ(user.text("txt_param_4_w"), "built after 2005");
}

TEST_F(ResultsScreen, AWheelThatGlidesOnUpdatesTheSecondPage)
{
    user.goToParameters();
    flickThickness(user);
    user.tap("bt_dalej");
    EXPECT_EQ(user.text("txt_param_2_w"), "80 mm");
    // The text must follow the wheel although the page with the wheel is no longer shown.
    user.frames(20);
    EXPECT_EQ(user.text("txt_param_2_w"), "100 mm");
}

TEST_F(ResultsScreen, EveryVisitRunsTheEngineOnTheCurrentWalls)
{
    user.goToParameters();
    EXPECT_NEAR(storedEnergy(), 9211, 0.5);

    user.back();
    user.addWall("100");
    // As a project file may hold it: stored, but without a net area.
    data.dane_arr->push_back({.typ = app::WallState::Stored, .powierzchnia = 50});
    user.goToParameters();
    // The two walls of 100 m² give 2 * 9211 = 18422. Had the record without a net area counted
    // with its 50 m², the figure would be 2.5 * 9211, about 23028.
    EXPECT_NEAR(storedEnergy(), 2 * 9211, 1);
}

TEST_F(ResultsScreen, EveryVisitTakesOverTheChoicesOfAnOpenedProjectThatAreOnOffer)
{
    constexpr int uccle = 4101;
    constexpr int wageningen = 5102;
    // The choices are written before the visit, as opening a project would do, and the labels are
    // read while the screen is still there. The results of the visit remain for storedEnergy()
    // after it.
    const auto visitWith = [&](double thickness, int station, int age, int product) {
        data.wybrana_grubosc = thickness;
        data.wybrana_stacja_klimatyczna = station;
        data.wybrane_eta = age;
        data.wybrany_material = product;
        user.goToParameters();
        const QStringList labels = wheelLabels();
        user.back();
        return labels;
    };

    EXPECT_THAT(visitWith(95, uccle, 3, 0), ElementsAre("95 mm", "Uccle", "built between 1970 and 1990"));
    EXPECT_EQ(data.wybrana_grubosc, 95);

    // Nothing here is on offer: there is no 72 mm, the station is Dutch, and neither age 0 nor
    // product 4 exists. The energy equals the default figure, so the engine worked with the
    // replaced values and not with the planted ones.
    EXPECT_THAT(visitWith(72, wageningen, 0, 4),
                ElementsAre("70 mm", "Saint Hubert", "built between 2001 and 2005"));
    EXPECT_EQ(data.wybrany_material, 0);
    EXPECT_NEAR(storedEnergy(), 9211, 0.5);

    // Each choice is judged by itself: only the unknown station falls back, while 50 mm and the
    // age are kept.
    EXPECT_THAT(visitWith(50, 0, 6, -1), ElementsAre("50 mm", "Saint Hubert", "built after 2005"));
}

TEST_F(ResultsScreen, ASubsidyShortensThePayback)
{
    // Drops the first text of the display and whatever follows from " Total" on, which leaves the
    // years and months.
    const auto payback = [&] { return user.texts("mc_disp").sliced(1).join(' ').section(" Total", 0, 0); };
    user.goToResults();
    user.tap("bt_payback");
    EXPECT_THAT(user.texts("mc_wyniki_fund"), ElementsAre(testing::_, "0", testing::_, "0"));

    // The minus and the euro sign don't count: the input reads 10 on the next visit. With 100 m²
    // the subsidy comes to 10 * 100 = 1000.
    user.fill("ti_fundings", "-10,0 €");
    user.fill("ti_funded_area", "100");
    EXPECT_EQ(payback(), "2\nyears 2\nmonths");
    user.tap("bt_electric_heating");
    EXPECT_EQ(payback(), "1\nyears 4\nmonths");

    // A subsidy that is no number counts as none.
    user.fill("ti_funded_area", "1,2,3");
    // Without the subsidy the payback with electric heating is two months longer than the 1 year
    // and 4 months above.
    EXPECT_EQ(payback(), "1\nyears 6\nmonths");

    user.back();
    user.goToResults();
    // The amount is kept between visits, while the area that was no number comes back as 0.
    EXPECT_THAT(user.texts("mc_wyniki_fund"), ElementsAre(testing::_, "10", testing::_, "0"));
}

TEST_F(ResultsScreen, ShowsTheFootnoteAndTheSubsidyInTheirOwnViewsOnly)
{
    user.goToResults();
    // The tabs are std::string so that == compares their text and not pointers. The CO2 and
    // payback views are both followed by another tab, so the test also sees their extras go away
    // again.
    for (const std::string tab : {"bt_co2", "bt_payback", "bt_energy_saving", "bt_cost_saving"}) {
        user.tap(tab);
        EXPECT_EQ(user.shows("txt_przypis"), tab == "bt_co2") << tab;
        EXPECT_EQ(user.shows("mc_wyniki_fund"), tab == "bt_payback") << tab;
    }
}

TEST_F(ResultsScreen, APictureMovesOnlyWhileItShows)
{
    user.goToResults();
    user.tap("bt_co2");
    const auto picture = user.find<clips::co2_saving_co2_347>("co2_picture");
    int loops = 0;
    picture->animacja->listen(clips::koniec, &user, [&] { ++loops; });

    user.frames(158);
    EXPECT_EQ(picture->frame(), 15);
    EXPECT_EQ(loops, 0);
    // Called for its effect: it empties the record of repainted areas, so that the next reading
    // covers only the frame in between.
    user.repainted();
    user.frames();
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(user.repainted().isEmpty());
    // The first loop ended with frame 158 + 1 = 159, and another 160 frames complete the second.
    user.frames(160);
    EXPECT_EQ(loops, 2);

    user.tap("bt_powrot");
    user.repainted();
    // More than two loops long, so a picture still running out of sight would have raised the
    // count.
    user.frames(400);
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(user.repainted().isEmpty());
}

TEST_F(ResultsScreen, StaysCentredWithItsButtonsInTheCorners)
{
    user.goToParameters();
    user.resize({1000, 1136});
    EXPECT_EQ(onStage("rb_0").center().x(), 500);
    // The button keeps 15 from the right edge and 20 from the bottom: 1000 - 15 = 985 and 1136 -
    // 20 = 1116. On the taller stage the bottom follows to 1300 - 20 = 1280.
    EXPECT_EQ(onStage("bt_dalej").bottomRight(), QPointF(985, 1116));
    user.resize({640, 1300});
    EXPECT_EQ(onStage("bt_powrot").bottom(), 1280);
}

TEST(ResultsScreenVariants, LabelsFitTheirWheelsAndLongFiguresKeepClearOfThePicture)
{
    for (const QString variant : {"bl_fr", "bl_nl", "bl_en", "nl_nl", "nl_en"}) {
        SCOPED_TRACE(qPrintable(variant));
        AppDriver user(variant);
        // The large area makes the figures long enough to test the room beside the picture.
        user.addWall("9000");
        user.goToParameters();
        EXPECT_EQ(wheelLabels()[1], variant.startsWith("bl") ? "Saint Hubert" : "Wageningen");
        for (const std::string wheel : wheels) {
            // Goes through all rows of the wheel's column, not just the selected one, since a long
            // label may stand anywhere in it.
            for (const auto& row : user.find(wheel + "/column")->children()) {
                const auto& label = *std::static_pointer_cast<clips::mc_select_item>(row)->txt;
                EXPECT_LE(label.textSize().width(), label.width()) << qPrintable(label.text());
            }
        }

        user.tap("bt_dalej");
        user.tap("bt_energy_saving");
        // The figure has to start to the right of the picture and still end flush with the
        // heading, so a long one may not be pushed out on either side.
        EXPECT_GT(onStage("txt_wartosc").left(), onStage("animacja").right());
        EXPECT_NEAR(onStage("txt_wartosc").right(), onStage("txt_naglowek").right(), 0.01);
    }
}

namespace {

/// Gives a product of the shipped tables another name for as long as it lives.
class RenamedProduct {
public:
    // Writes into the shared product table itself, so code that reads the product's name sees the
    // new one. The reference is declared before the kept name because the exchange in the second
    // initialiser goes through it.
    RenamedProduct(const app::material_rekord& product, const QString& name)
        : m_product(const_cast<app::material_rekord&>(product)),
          m_shipped(std::exchange(m_product.name, name))
    {
    }
    // Puts the name back even when a test stops early; otherwise later tests in the same run would
    // read the changed table.
    ~RenamedProduct() { m_product.name = m_shipped; }

private:
    app::material_rekord& m_product;
    QString m_shipped;
};

} // namespace

TEST(ResultsScreenVariants, TheSummaryNamesTheCountrysProduct)
{
    // Both countries ship their product under the same name, so the Belgian one takes another here.
    const RenamedProduct renamed(app::materialy_baza::MATERIALY_BE().front(), "Mirovel Cavity Wall BE");
    // The new name lasts through all four cases. The Dutch ones must not show it, which proves
    // that the summary looks in the table of the chosen country.
    for (const auto& [variant, name] : {std::pair{"bl_fr", "Mirovel Cavity Wall BE"},
                                        {"bl_nl", "Mirovel Cavity Wall BE"},
                                        {"nl_nl", "Mirovel Cavity Wall"},
                                        {"nl_en", "Mirovel Cavity Wall"}}) {
        AppDriver user(variant);
        user.addWall("100");
        user.goToResults();
        EXPECT_EQ(user.text("txt_param_1_w"), QString(name)) << variant;
    }
}

namespace {

/// Where a user stands before the action: on the list of walls with one wall of 100 m², before the
/// results screen exists; on one of its pages; in the payback view of page 2; or on page 2 while the
/// thickness wheel glides on from 80 mm.
enum class From { Walls, Parameters, Results, Payback, WheelGlidingBehindResults };

// Brings a fresh app to the starting point and may run the engine on the way, so a caller that
// counts runs reads the counter afterwards. For the gliding wheel, bt_dalej is tapped with no
// frame in between, so that the glide is still ahead.
void standAt(AppDriver& user, From from)
{
    user.addWall("100");
    switch (from) {
    case From::Walls:
        break;
    case From::Parameters:
        user.goToParameters();
        break;
    case From::Results:
        user.goToResults();
        break;
    case From::Payback:
        user.goToResults();
        user.tap("bt_payback");
        break;
    case From::WheelGlidingBehindResults:
        user.goToParameters();
        flickThickness(user);
        user.tap("bt_dalej");
        break;
    }
}

using Action = std::function<void(AppDriver&)>;

// Keeps only the pointer, so the path must outlive the action; the string literals passed below
// do.
Action tapping(const char* path)
{
    return [path](AppDriver& user) { user.tap(path); };
}

/// Held at the end, after a frame for each item.
Action dragging(const char* wheel, int items)
{
    return [=](AppDriver& user) {
        const Place band(std::string(wheel) + "/mc_tlo_set");
        user.press(band);
        // The frame after each step lets every item passed count as a change of its own: three
        // items make three runs. The wheel is not let go, so no glide adds to them.
        for (int item = 1; item <= items; ++item) {
            user.moveTo(band.position - QPointF(0, 36 * item));
            user.frames();
        }
    };
}

Action turning(const char* wheel)
{
    return [=](AppDriver& user) { turn(user, wheel, 1); };
}

/// Into an input of the payback view.
Action typing(const char* input, const QString& text)
{
    // Captures by value, since the action is carried out long after the arguments of this call are
    // gone.
    return [=](AppDriver& user) {
        user.tap(input);
        user.type(text);
    };
}

} // namespace

TEST(ResultsScreenEngine, RunsOnceForEachChangeAndNotOtherwise)
{
    // The last number is how many runs the action may cause. Gliding from 80 to 100 mm passes 85,
    // 90, 95 and 100, hence 4, and typing 1,5 is three keys, hence 3. A tab runs the engine even
    // if it is already chosen, while going back, the material radio and printing don't.
    const std::tuple<const char*, From, Action, long> cases[] = {
        {"building the screen", From::Walls, tapping("bt_wyniki"), 1},
        {"showing page 2", From::Parameters, tapping("bt_dalej"), 1},
        {"the energy tab", From::Results, tapping("bt_energy_saving"), 1},
        {"the cost tab, already chosen", From::Results, tapping("bt_cost_saving"), 1},
        {"the CO2 tab", From::Results, tapping("bt_co2"), 1},
        {"the payback tab", From::Results, tapping("bt_payback"), 1},
        {"the gas tab, already chosen", From::Results, tapping("bt_gas_heating"), 1},
        {"the electric tab", From::Results, tapping("bt_electric_heating"), 1},
        {"the thickness wheel turned one item and held", From::Parameters, dragging("sel_grubosci", 1), 1},
        {"the thickness wheel dragged across three items, one a frame", From::Parameters,
         dragging("sel_grubosci", 3), 3},
        {"the station wheel turned one item", From::Parameters, turning("sel_stacja_klimatyczna"), 1},
        {"the heating-age wheel turned one item", From::Parameters, turning("sel_eta"), 1},
        {"a wheel gliding from 80 to 100 mm behind page 2", From::WheelGlidingBehindResults,
         [](AppDriver& user) { user.frames(20); }, 4},
        {"a digit typed into the subsidy per m²", From::Payback, typing("ti_fundings", "5"), 1},
        {"1,5 typed into the subsidised area", From::Payback, typing("ti_funded_area", "1,5"), 3},
        {"a character deleted from the subsidised area", From::Payback,
         [](AppDriver& user) {
             user.tap("ti_funded_area");
             user.key(Qt::Key_Backspace);
         },
         1},

        {"back from page 2 to page 1", From::Results, tapping("bt_powrot"), 0},
        {"the material radio", From::Parameters, tapping("rb_0"), 0},
        {"back from page 1", From::Parameters, tapping("bt_powrot"), 0},
        {"the Back key on page 1", From::Parameters, [](AppDriver& user) { user.back(); }, 0},
        {"the Back key on page 2", From::Results, [](AppDriver& user) { user.back(); }, 0},
        {"printing, and closing the preview", From::Results,
         [](AppDriver& user) {
             user.tap("bt_print");
             user.back();
         },
         0},
    };
    for (const auto& [action, from, act, runs] : cases) {
        // Each case gets an app of its own, so choices and pages from one case can't change the
        // count of the next.
        AppDriver user;
        standAt(user, from);
        // The counter runs on across cases, so only the difference counts, and it is read after
        // standAt() to leave out the runs of the preparation.
        const long before = app::epd_calc::runs();
        act(user);
        // One more frame, so that a run put off to the next frame is counted too.
        user.frames();
        EXPECT_EQ(app::epd_calc::runs() - before, runs) << action;
    }
}
