#include "app/config.h"
#include "app/kalkulator/sciany/sciany.h"
#include "app/kalkulator/top/top.h"
#include "app/project/project_text.h"
#include "support/app_driver.h"
#include "support/peers/http_client.h"
#include "support/peers/real_server.h"
#include "support/requests.h"

#include <QTemporaryFile>

namespace {

using namespace app;
using namespace support;

struct ProjectExchange : testing::Test, AppDriver {
    ProjectExchange()
    {
        config.adres_url = server.baseAddress();
        const auto bar = find<top>("top");
        for (const auto& button : {bar->bt_nowa, bar->bt_otworz, bar->bt_zapisz}) {
            EXPECT_FALSE(button->visible());
            button->setVisible(true);
        }
        bar->ustaw_scene();
    }

    /// The file that the browser downloads.
    QByteArray save()
    {
        tap("top/bt_zapisz");
        awaitAnswers();
        EXPECT_EQ(desktop->opened.size(), 1);
        return client::get(std::exchange(desktop->opened, {}).value(0)).body;
    }

    void open(const QByteArray& content)
    {
        QTemporaryFile file;
        ASSERT_TRUE(file.open() && file.write(content) == content.size() && file.flush());
        desktop->fileToChoose = file.fileName();
        tap("top/bt_otworz");
        awaitAnswers();
    }

    static lista_scian walls() { return *find<sciany>("sciany")->get_dane().dane_arr; }

    RealServer server;
};

TEST_F(ProjectExchange, ASavedProjectIsOpenedAgain)
{
    addWall("12,5");
    addWall("30");
    const lista_scian saved = walls();
    goToParameters();
    app::data.wybrana_grubosc = 85;
    tap("wynik/bt_powrot");
    const QByteArray file = save();

    tap("top/bt_nowa");
    tap("confirm/bt_tak");
    EXPECT_TRUE(walls().empty());
    app::data.wybrana_grubosc = 50;
    openWallForm();

    open(file);
    EXPECT_EQ(desktop->lastFilter.description, "Save (*.mvx)");
    EXPECT_EQ(walls(), saved);
    EXPECT_EQ(text("total_row"), lang.txt[31] + ": 42.5 m²");
    EXPECT_FALSE(shows("alert/t_temat") || shows("komunikat/t_temat"));
    goToResults();
    EXPECT_EQ(text("txt_param_2_w"), "85 mm");
}

TEST_F(ProjectExchange, TheStartScreenSavesAnEmptyProjectAndIsLeftByOpeningOne)
{
    const QByteArray file = save();
    EXPECT_TRUE(shows("startowa"));

    app::data.id_user = "ann";
    open(file);
    EXPECT_TRUE(shows("startowa"));

    app::data.id_user.clear();
    open(file);
    EXPECT_TRUE(walls().empty());
}

TEST_F(ProjectExchange, AFailureLeavesTheWallsAloneAndShowsNothing)
{
    addWall("20");
    const lista_scian before = walls();
    const QStringList shown = texts();
    const QByteArray good = zakoduj_str(R"({"dane_arr": []})").toLatin1();

    open("Not a project");
    open({"\0\1\2", 3});
    open(zakoduj_str(R"({"dane_arr": [1]})").toLatin1());
    open(zakoduj_str(R"({"dane_arr": []})" + QString(16 << 20, ' ')).toLatin1());
    server.stop();
    open(good);
    tap("top/bt_zapisz");
    awaitAnswers();

    EXPECT_EQ(walls(), before);
    EXPECT_EQ(texts(), shown);
    EXPECT_TRUE(desktop->opened.isEmpty());
}

TEST_F(ProjectExchange, AbsurdValuesInAFileBreakNoScreen)
{
    addWall("20");
    const lista_scian before = walls();
    // Walls that neither the wall form nor the windows editor could have stored: a loss would show as a
    // saving, and a total as Infinity.
    for (
        const char* stored : {
            R"({"powierzchnia": -50, "powierzchnia_calc": -50})",
            R"({"powierzchnia_calc": 1e308}, {"powierzchnia_calc": 1e308})",
            R"({"powierzchnia": 20, "powierzchnia_calc": 21, "powierzchnia_windows": -1})",
            R"({"powierzchnia_calc": 20, "windows_arr": [{"ilosc": 2, "szerokosc": -100, "wysokosc": 100}]})",
            // A wall whose form was open would come back as it stands when the form is cancelled.
            R"({"typ": 3, "powierzchnia": 20, "powierzchnia_calc": -50})",
            // Walls that no real house has, which would overflow the figures.
            R"({"powierzchnia_calc": 1e306})",
            R"({"powierzchnia": 20, "powierzchnia_calc": 20, "powierzchnia_windows": 1e308})",
            R"({"typ": 1, "powierzchnia": 1e308})",
            // Openings that the windows editor could never have stored, which a new wall's OK would take.
            R"({"typ": 1, "powierzchnia": -5, "windows_arr": [{"powierzchnia": -1e9}]})",
            R"({"typ": 1.9, "powierzchnia": 20, "windows_arr": [{"ilosc": -1000, "szerokosc": 100, "wysokosc": 100}]})",
            R"({"powierzchnia": 12.5, "powierzchnia_calc": 12.5, "windows_arr": [{"ilosc": 1e308}]})",
            // Figures that would be shown with an exponent.
            R"({"powierzchnia": 20, "powierzchnia_calc": 5e-324})",
        }) {
        open(zakoduj_str(QString(R"({"dane_arr": [%1]})").arg(stored)).toLatin1());
        EXPECT_EQ(walls(), before) << stored;
        EXPECT_EQ(text("total_row"), lang.txt[31] + ": 20 m²") << stored;
    }

    // What a form could hold while it is open, and choices that the screens put right.
    goToParameters();
    back();
    open(zakoduj_str(R"({
        "wybrana_grubosc": -1e308, "wybrany_material": -5, "wybrana_stacja_klimatyczna": 1, "wybrane_eta": 99,
        "dane_arr": [{"powierzchnia": 12.5, "powierzchnia_calc": 12.5, "windows_arr": [{"ilosc": 2.5}]},
                     {"typ": 1, "powierzchnia": -5, "wyrazenie_str": "<b>((", "k_img_tab": [{"f_zamkniecia": true}],
                      "windows_arr": [{"ilosc": 0, "powierzchnia": 0}, {"szerokosc": 99999}]}]})")
             .toLatin1());
    for (const char* editor : {"bt_define_windows", "bt_area_calkulator"}) {
        tap(editor);
        EXPECT_NE(app::data.f_param, Modal::None) << editor;
        back();
    }
    tap("sciana_item/bt_anuluj");
    tap("confirm/bt_tak");
    EXPECT_EQ(walls().size(), 1);
    EXPECT_EQ(text("total_row"), lang.txt[31] + ": 12.5 m²");

    goToResults();
    frames(30);
    EXPECT_EQ(text("txt_param_2_w"), "70 mm");
    tap("bt_print");
    EXPECT_EQ(app::data.f_param, Modal::PrintPreview);
    const QStringList report = texts("pages");
    for (const char* line : {"Wall area: 12.5 m²", "Windows and doors area: 0 m²", "Cavity width: 70 mm",
                             "1151 kWh/year", "69 €/year", "180 €/year", "11 t/50 years"})
        EXPECT_TRUE(report.contains(line)) << line;
}

} // namespace
