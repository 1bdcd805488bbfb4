#include "app/config.h"
#include "app/kalkulator/sciany/sciany.h"
#include "app/kalkulator/top/top.h"
#include "app/project/project_text.h"
#include "support/app_driver.h"
#include "support/peers/http_client.h"
#include "support/peers/real_server.h"
#include "support/requests.h"

#include <QFile>
#include <QTemporaryFile>

#include <gtest/gtest.h>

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

    /// Opens a file that holds no project that can be shown, and dismisses the alert that says so.
    void openRefused(const QByteArray& content)
    {
        open(content);
        EXPECT_EQ(text("alert/t_tresc"), lang.txt[136]);
        tap("alert/bt_ok");
        EXPECT_FALSE(shows("alert/bt_ok"));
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

/// Read through the file of `name` in the test tree.
QByteArray savedProject(const QString& name)
{
    QFile file(SAVED_PROJECTS "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    return file.readAll();
}

TEST_F(ProjectExchange, ProjectsOfEarlierReleasesOpenAndAreSavedAsTheyWere)
{
    // 1.2's windows editor took ten characters for a side; 1.3 opened its files and saved them again.
    for (const char* name : {"sides_by_1.2.0.mvx", "sides_resaved_by_1.3.0.mvx"}) {
        SCOPED_TRACE(name);
        addWall("5");
        open(savedProject(name));
        EXPECT_FALSE(shows("alert/bt_ok"));
        EXPECT_EQ(text("total_row"), lang.txt[31] + ": 60.98 m²");
        const lista_scian opened = walls();
        ASSERT_EQ(opened.size(), 2);
        EXPECT_EQ(opened[0].windows_arr.at(1), (window_rekord{2, 1, 90.75, 210.25, 1.91}));
        EXPECT_EQ(opened[1].windows_arr.at(1), (window_rekord{2, 3, 9999.99999, 0.5, 1.5}));

        tap("bt_edit#0");
        tap("bt_define_windows");
        EXPECT_EQ(text("window_item#0/ti_width"), "120.25");
        EXPECT_EQ(text("window_item#2/ti_width"), "1000.5");
        EXPECT_EQ(text("txt_total").section(": ", -1), "7.52 m²");
        tap("windows/bt_ok");
        tap("sciana_item/bt_ok");
        EXPECT_EQ(walls(), opened);

        const QByteArray again = save();
        tap("top/bt_nowa");
        tap("confirm/bt_tak");
        open(again);
        EXPECT_EQ(walls(), opened);
        tap("top/bt_nowa");
        tap("confirm/bt_tak");
    }
}

TEST_F(ProjectExchange, FractionalQuantitiesOfEarlierReleasesAgreeOnEveryScreen)
{
    // Typed into 1.2's and 1.3's windows editors as 2,5  0,5  1.5  ,5  12,75 (2,2 in 1.3, which took three
    // characters)  ,  and 2. The lone decimal sign reached the wall as a quantity of 1 with no area, which
    // the wall counted as nothing.
    const struct {
        const char* name;
        QStringList rows;
        const char *openings, *afterEdit;
    } files[] = {
        {"fractions_by_1.2.0.mvx",
         {"2.5 x 100 x 100 = 2.5 m²", "0.5 x 120 x 150 = 0.9 m²", "1.5 x 100 x 200 = 3 m²",
          "0.5 x 80 x 100 = 0.4 m²", "12.75 x 90 x 210 = 24.1 m²", "0 x 100 x 100 = 0 m²",
          "2 x 100 x 100 = 2 m²"},
         "32.9 m²",
         "32.35 m²"},
        {"fractions_by_1.3.0.mvx",
         {"2.5 x 100 x 100 = 2.5 m²", "0.5 x 120 x 150 = 0.9 m²", "1.5 x 100 x 200 = 3 m²",
          "0.5 x 80 x 100 = 0.4 m²", "2.2 x 90 x 210 = 4.16 m²", "0 x 100 x 100 = 0 m²",
          "2 x 100 x 100 = 2 m²"},
         "12.96 m²",
         "12.41 m²"},
    };
    const auto rows = [this] {
        QStringList all;
        for (int row = 0; shows("window_item#" + std::to_string(row)); ++row) {
            const auto part = [&](const char* name) {
                return text("window_item#" + std::to_string(row) + '/' + name);
            };
            all.append(QString("%1 x %2 x %3 = %4")
                           .arg(part("ti_ilosc"), part("ti_width"), part("ti_height"),
                                part("txt_2").section(": ", -1)));
        }
        return all;
    };
    const auto openingsOfTheWall = [this] { return text("txt_wda").section('\n', -1); };
    for (const auto& [name, shownRows, openings, afterEdit] : files) {
        SCOPED_TRACE(name);
        open(savedProject(name));
        EXPECT_FALSE(shows("alert/bt_ok"));
        const lista_scian opened = walls();
        tap("bt_edit#0");
        EXPECT_EQ(openingsOfTheWall(), openings);
        tap("bt_define_windows");
        EXPECT_EQ(rows(), shownRows);
        EXPECT_EQ(text("txt_total").section(": ", -1), openings);

        // Each edit changes its own figure and its row's area, and no other. A quantity cut down to its
        // decimal sign is no number and counts nothing, in the editor and after it.
        fill("window_item#1/ti_width", "100");
        tap("window_item#3/ti_ilosc");
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Delete, Qt::Key_End, Qt::Key_Backspace})
            this->key(key);
        wheel("sp_windows", -100);
        fill("window_item#5/ti_width", "120");
        EXPECT_EQ(rows().value(1), "0.5 x 100 x 150 = 0.75 m²");
        EXPECT_EQ(rows().value(5), "0 x 120 x 100 = 0 m²");
        EXPECT_EQ(text("txt_total").section(": ", -1), afterEdit);
        tap("windows/bt_ok");
        EXPECT_EQ(openingsOfTheWall(), afterEdit);
        tap("bt_define_windows");
        EXPECT_EQ(rows().value(3), "0 x 80 x 100 = 0 m²");
        EXPECT_EQ(text("txt_total").section(": ", -1), afterEdit);
        tap("windows/bt_ok");
        tap("sciana_item/bt_ok");
        std::vector<window_rekord> edited = opened.at(0).windows_arr;
        edited[1] = {2, 0.5, 100, 150, 0.75};
        edited[3] = {2, 0, 80, 100, std::nullopt};
        edited[5] = {2, 0, 120, 100, 0};
        EXPECT_EQ(walls().at(0).windows_arr, edited);

        goToResults();
        tap("bt_print");
        EXPECT_TRUE(texts("pages").contains(QString("Windows and doors area: ") + afterEdit));
        back();
        back();
        back();
        tap("top/bt_nowa");
        tap("confirm/bt_tak");
    }
}

TEST_F(ProjectExchange, ARefusedFileLeavesTheWallsAloneAndSaysSo)
{
    addWall("20");
    const lista_scian before = walls();
    const QStringList shown = texts();
    const QByteArray good = zakoduj_str(R"({"dane_arr": []})").toLatin1();

    // The first holds an opening 123456 cm wide, which 1.2's windows editor took.
    for (const QByteArray& refused :
         {savedProject("side_of_123456_by_1.2.0.mvx"), QByteArray("Not a project"), QByteArray("\0\1\2", 3),
          zakoduj_str(R"({"dane_arr": [1]})").toLatin1(),
          zakoduj_str(R"({"dane_arr": []})" + QString(16 << 20, ' ')).toLatin1()}) {
        openRefused(refused);
        EXPECT_EQ(walls(), before);
        EXPECT_EQ(texts(), shown);
    }

    // No answer is no refusal.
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
        openRefused(zakoduj_str(QString(R"({"dane_arr": [%1]})").arg(stored)).toLatin1());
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
