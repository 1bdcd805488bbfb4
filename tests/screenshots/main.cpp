// Usage: screenshots FOLDER [VARIANT [WIDTHxHEIGHT]]
// Takes a user through every screen and dialog, and saves each as FOLDER/VARIANT/WIDTHxHEIGHT/NAME.png.

#include "app/config.h"
#include "app/kalkulator/sciany/sciany.h"
#include "app/kalkulator/top/top.h"
#include "app/materialowy/tree/tree.h"
#include "app/materialowy/wyszukiwarka/wyniki_wyszukiwania.h"
#include "app/materialowy/wyszukiwarka/wyszukiwarka.h"
#include "app/project/project_text.h"
#include "clips/sample_photo.h"
#include "kit/communication/connections.h"
#include "kit/connection/stranger.h"
#include "support/pdf_reader.h"
#include "support/peers/http_peer.h"
#include "support/photo_driver.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>

#include <iostream>

using namespace support;
using app::lang;
using app::PhotoMode;
using Sample = clips::mc_fotka_01_temp;

namespace {

constexpr const char* variants[] = {"bl_en", "bl_fr", "bl_nl", "nl_en", "nl_nl"};
// Together with the five variants this makes 15 tours when no argument narrows them.
constexpr QSize windows[] = {{640, 1136}, {768, 1024}, {1280, 800}};

// Turns places on the sample facade into pixels of its photo. The polygon is passed by value, so
// the caller's own stays as it was.
QPolygonF pixelsOf(QPolygonF places)
{
    for (QPointF& place : places)
        place = Sample::project(place);
    return places;
}

/// The sample facade as a sensor that lies on its side delivers it.
QImage cameraFrame(QSize size)
{
    const auto sample = std::make_shared<Sample>();
    const auto still = std::make_shared<platform::Bitmap>(Sample::size.toSize(), Qt::black);
    still->draw(*sample);
    // Scaling keeps the proportions and covers the whole size, so one dimension may come out
    // larger than asked for; the copy below cuts that off.
    const QImage frame = still->image()
                             .transformed(QTransform().rotate(-90))
                             .scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Surplus height goes in equal parts from top and bottom: a frame 600 high for a size of 480
    // starts at row 60. Surplus width is cut at the right.
    return frame.copy({{0, (frame.height() - size.height()) / 2}, size});
}

/// The program comes without a catalogue.
void inventCatalogue()
{
    auto& data = app::data;
    // Groups 11 and 12 name group 1 as their parent here, and the next table lists them under 1
    // again, so the two tables have to change together.
    data.grupy_produktow_arr = {
        {1, 0, "Walls", 0x0183B4}, {2, 0, "Roofs", 0xC8664A}, {11, 1, "Cavity walls"}, {12, 1, "Facades"}};
    data.grupy_produktow_rel = {{1, {11, 12}}};
    // Product 3 stands in two groups, 2 and 12.
    data.produkty_grupy = {{2, {{3, 1}}}, {11, {{1, 1}, {2, 2}}}, {12, {{3, 1}}}};
    data.produkty_arr = {{1, "Mirovel Cavity Wall"}, {2, "Mirovel Cavity Batt"}, {3, "Mirovel Slab"}};
    // Gives the index of each product number in the list above, so number 1 is at 0. Reordering
    // that list means changing this one.
    data.produkty_obj = {{1, 0}, {2, 1}, {3, 2}};
    // The second system has a name far longer than the first and leaves its last two fields at
    // their defaults, so the views also have to lay out a long and an incomplete row.
    data.tree_systemy = {{1, "Stud wall, single board", "75", "42", "3", "30"},
                         {2, "Stud wall with double boards on either side and a filled cavity", "125", "55"}};
}

/// One run of the program in one variant and window. Each step starts where the one before it ends.
class Tour : private PhotoDriver {
public:
    Tour(const QString& variant, QSize window, const QString& folder)
        : PhotoDriver(variant, window), m_folder(folder)
    {
        // Creates the parent folders too, as the path is nested by variant and window size.
        m_folder.mkpath(".");
    }

    void run()
    {
        // The order is part of the script. The photo tool is opened from the wall form that the
        // first step filled, the results need the walls of wallsList, and the report starts from
        // the results. The catalogue comes last because it leaves its sheet and views lying on the
        // shell.
        wallForm();
        photoSources();
        measuring();
        wallsList();
        results();
        report();
        startScreen();
        whatNoFlowOpens();
        catalogue();
    }

private:
    void shoot(const QString& name)
    {
        // Lets the screen come to rest first, so that a picture does not depend on the moment at
        // which it is taken.
        constexpr int settlingTime = 1500; // ms
        wait(settlingTime);
        saveScreenshot(m_folder.filePath(name + ".png"));
    }

    void confirm(const char* button)
    {
        tap(button);
        tap("confirm/bt_tak");
    }

    void wallForm()
    {
        // Accepting the form before anything is filled in brings up the alert that is pictured
        // here.
        tap("sciana_item/bt_ok");
        shoot("alert");
        tap("alert/bt_ok");

        tap("bt_area_calkulator");
        // Comes to 50: 8 * 5 is 40, and 8 * 2,5 / 2 adds 10. The comma is the decimal sign.
        fill("ti_wyrazenie", "8*5+8*2,5/2");
        shoot("expression");
        tap("wyrazenie/bt_ok");

        tap("bt_define_windows");
        // The first row is there from the start, and the second exists only after bt_dodaj. In
        // centimetres the openings make 2 * 1.2 * 1.5 + 0.9 * 2.1 = 5.49 square metres, well below
        // the wall's 50.
        fillOpening("window_item#0", "2", "120", "150");
        tap("bt_dodaj");
        fillOpening("window_item#1", "1", "90", "210");
        shoot("windows");
        tap("windows/bt_ok");
        shoot("wall-form");
    }

    void fillOpening(const std::string& row, const char* quantity, const char* width, const char* height)
    {
        fill(row + "/ti_ilosc", quantity);
        fill(row + "/ti_width", width);
        fill(row + "/ti_height", height);
    }

    void photoSources()
    {
        const auto camera = cameras->plugIn({"camera"});
        // The measuring step waits for hints to photograph, so what is stored about them is
        // emptied before the tool first opens.
        stores->write("hints", {});
        openTool();
        shoot("photo-choice");
        tap("bt_aparat");
        // The frame has to arrive before the button is tapped, or there would be no picture to
        // take. It is made in the size that the camera itself reports.
        camera->send(cameraFrame(camera->size));
        shoot("photo-camera");
        tap("bt_shot");
        shoot("photo-accept");
        back();
    }

    void placeReference(const QRectF& reference)
    {
        // The wall's y runs upwards, so a rectangle's bottom is the upper side.
        placeCorners(pixelsOf(QList{reference.bottomLeft(), reference.topLeft(), reference.topRight(),
                                    reference.bottomRight()}));
    }

    void shootHint(const QString& name)
    {
        // The hint is confirmed right after its picture, so that it is out of the way of the step
        // that follows.
        shoot(name);
        tap("hints/bt_ok");
    }

    void measuring()
    {
        openTool(PhotoMode::Marker);
        chooseSamplePhoto();
        shootHint("hint-marker");
        placeReference(Sample::marker);
        shoot("photo-marker");
        back();

        openTool(PhotoMode::Rectangle);
        chooseSamplePhoto();
        shootHint("hint-rectangle");
        placeReference(Sample::largeWindow);
        // The sample's measures are multiplied by 100 for the inputs, so a width of 1.5 is typed
        // as 150.
        fill("ti_znacznik_szerokosc", QString::number(Sample::largeWindow.width() * 100));
        fill("ti_znacznik_wysokosc", QString::number(Sample::largeWindow.height() * 100));
        shoot("photo-rectangle");

        acceptStep();
        shootHint("hint-outline");
        const QPolygonF wall = pixelsOf(Sample::wall());
        drawOutline(wall);
        shoot("photo-outline");
        // The picture has to be taken between press and release, while the corner is held. The
        // move aims at the corner's own place, the fourth of the outline, so the wall keeps its
        // shape.
        press("vertex#3");
        moveTo(belowPixel(wall[3]));
        shoot("photo-magnifier");
        release();
        tap("bt_schowaj");
        shoot("photo-menu-hidden");
        tap("bt_help");
        shootHint("hint-menu");
        back();
    }

    void wallsList()
    {
        // The form is filled by now, so the same button that raised the alert at the start accepts
        // the wall. It is deleted again to show the question and the empty list.
        tap("sciana_item/bt_ok");
        tap("bt_del");
        shoot("question");
        tap("confirm/bt_tak");
        shoot("walls-empty");
        // The three areas add up to exactly 100: 43.01 + 31.5 + 25.49.
        for (const char* area : {"43,01", "31,5", "25,49"})
            addWall(area);
        shoot("walls");
    }

    void results()
    {
        goToParameters();
        shoot("parameters");
        tap("bt_dalej");
        // Spelling out the first pair settles the element type; the bare braces after it could not
        // be deduced on their own.
        for (const auto& [tab, name] : {std::pair("bt_energy_saving", "results-energy"),
                                        {"bt_cost_saving", "results-cost"},
                                        {"bt_co2", "results-co2"},
                                        {"bt_payback", "results-payback"}}) {
            tap(tab);
            shoot(name);
        }
    }

    void report()
    {
        app::config.is_ipad = true; // A desktop build would print instead of opening the form.
        tap("bt_print");
        shoot("preview");
        tap("drukuj/mc_ok");
        fill("ti_email", "customer@example.org");
        shoot("mail");
        // Nothing is being sent: the notice is put up directly. The refusals below are raised by
        // direct calls as well, so no other program has to hold the port.
        kit::komunikat_connection::set_komunikat(lang.txt[5], lang.txt[116]); // Sending messages
        shoot("wait");
        // What shows in place of the notice where another account's program holds the server's port.
        kit::alertRefused(platform::http::Refusal::Stranger);
        shoot("stranger");
        tap("alert/bt_ok");
        // And where the kernel would not tell whose program holds it.
        kit::alertRefused(platform::http::Refusal::Unchecked);
        shoot("unchecked");
        tap("alert/bt_ok");
        // The exit question while a print is still on its way to the print system, as the shell asks it.
        kit::confirm_connection::set_confirm({}, {}, {}, lang.txt[15],
                                             lang.communication[4] + "<br>" + lang.txt[137] + "<br>" +
                                                 lang.communication[5]);
        shoot("exit-printing");
        // Answering no keeps the program running, so the tour can go on to close the mail form
        // beneath the question.
        tap("confirm/bt_nie");
        tap("mail/bt_anuluj");
        back();
        outputsThatGoNowhere();
    }

    /// A print that the print system refuses, and a PDF that no browser shows.
    void outputsThatGoNowhere()
    {
        // With the flag off, the print button leads to the print system instead of the mail form.
        // It is set again at the end for the steps that follow.
        app::config.is_ipad = false;
        const PdfReader printout;
        desktop->printToFile = printout.path();
        desktop->printSystemTakesJobs = false;
        tap("bt_print");
        tap("drukuj/mc_ok");
        shoot("print-refused");
        tap("alert/bt_ok");

        HttpPeer server;
        // The answer names the PDF by a relative address, and opening that in a browser is the
        // step that has to fail here.
        server.answer("pdf.php?method=inline&name=generated.pdf&plik=3f9a1c0e7b5d42a8b6e0f1c2d3a4b5c6.pdf");
        // Keeps the old address while the program talks to the local server. It has to be put back
        // before the return, since the server ends with this function.
        const QString base = std::exchange(app::config.adres_url, server.baseAddress() + "mirovel_fr/");
        desktop->hasBrowser = false;
        tap("drukuj/mc_pdf");
        wait(200);
        // Without this check a missing alert would end in a picture of the wrong screen. The
        // exception stops the whole run with a message instead.
        if (!await([&] { return shows("alert/bt_ok"); }))
            throw std::runtime_error("No alert after the PDF");
        shoot("browser-failed");
        tap("alert/bt_ok");
        app::config.adres_url = base;
        app::config.is_ipad = true;
    }

    void startScreen()
    {
        // Goes straight to the screen through the shell, without the buttons that a user would
        // take.
        shell->uruchom(app::screen::startowa);
        shoot("start");
        tap("sel_jezyk");
        shoot("start-drop-down");
        tap("mc_rozwiniecie_tlo");
    }

    void whatNoFlowOpens()
    {
        shell->uruchom(app::screen::sciany);
        for (const int page : {1, 2}) {
            shell->uruchom_help(page);
            shoot("help-" + QString::number(page));
            // Each help page is closed before the next one opens, and before the top bar is
            // pictured.
            shell->wylacz_help();
        }

        const auto bar = find<app::top>("top");
        // Shown by hand for the picture, but the opening of projects below depends on it too, as
        // it taps bt_otworz in this bar.
        for (const auto& button : {bar->bt_nowa, bar->bt_otworz, bar->bt_zapisz})
            button->setVisible(true);
        app::data.login_user_id = 1;
        app::data.login_user_name = "Jan Peeters";
        // The bar takes up the user set just before, so the data has to come first.
        bar->ustaw_login();
        shoot("top-bar");
        refusedProject();
        projectOfAnEarlierRelease();
    }

    /// The windows editor with the fractions that earlier releases took for a quantity, the longest of them
    /// in its narrow input.
    void projectOfAnEarlierRelease()
    {
        // The figures agree with each other: the first three openings make 2.5 + 0.9 + 24.13 =
        // 27.53, and 100 - 27.53 leaves 72.47. The last opening carries no area of its own and is
        // not in that sum.
        const QString project = R"({"dane_arr": [{"typ": 2, "powierzchnia": 100, "powierzchnia_calc": 72.47,
            "powierzchnia_typ": 1, "powierzchnia_windows": 27.53, "windows_arr": [
            {"ilosc": 2.5, "szerokosc": 100, "wysokosc": 100, "powierzchnia": 2.5},
            {"ilosc": 0.5, "szerokosc": 120.25, "wysokosc": 150, "powierzchnia": 0.9},
            {"ilosc": 12.75, "szerokosc": 90, "wysokosc": 210.25, "powierzchnia": 24.13},
            {"ilosc": 1, "szerokosc": 100, "wysokosc": 100}]}]})";
        // The list still holds the three walls entered earlier, so a single wall with four
        // openings shows that the project has replaced them.
        openProject(app::zakoduj_str(project), [] {
            const auto& walls = *find<app::sciany>("sciany")->get_dane().dane_arr;
            return walls.size() == 1 && walls[0].windows_arr.size() == 4;
        });
        tap("bt_edit#0");
        tap("bt_define_windows");
        shoot("windows-of-an-earlier-release");
        tap("windows/bt_anuluj");
        tap("sciana_item/bt_anuluj");
    }

    /// A file that holds no project that can be opened.
    void refusedProject()
    {
        openProject("1|2", [] { return shows("alert/bt_ok"); });
        shoot("project-refused");
        tap("alert/bt_ok");
    }

    /// Opens a file through a server that answers with the project text, until `opened` holds.
    void openProject(const QString& projectText, const std::function<bool()>& opened)
    {
        HttpPeer server;
        // The text goes into the XML as it is, so it must not contain "<" or "&". Characters
        // outside Latin-1 would be lost in the conversion.
        server.answer(("<r><typ_danych>1</typ_danych><str>" + projectText + "</str></r>").toLatin1());
        const QString base = std::exchange(app::config.adres_url, server.baseAddress());
        // The chosen file stays empty, as the project comes from the server's answer. It has to be
        // opened nonetheless, because a QTemporaryFile has no name before that.
        QTemporaryFile file;
        if (!file.open())
            throw std::runtime_error("No file to open");
        desktop->fileToChoose = file.fileName();
        tap("top/bt_otworz");
        // The result is kept instead of being acted on at once, so the address is put back before
        // a failure throws.
        const bool done = await(opened);
        app::config.adres_url = base;
        if (!done)
            throw std::runtime_error("A project was not opened, nor refused: " +
                                     projectText.left(20).toStdString());
    }

    /// Nothing hosts the catalogue's views, so they are laid on a sheet over the shell.
    void catalogue()
    {
        using clips::theme::margin;
        // The tables have to be filled before the views that show them are made.
        inventCatalogue();
        const QSizeF size = shell->mc_tlo->extent().size();
        // Centres the content column: 600 wide on a sheet of 800, it would start at 100.
        const QPointF corner((size.width() - clips::theme::contentWidth) / 2, margin);
        shell->add<clips::Backdrop>("sheet")->setSize(size.width(), size.height());

        const auto tree = shell->add<app::tree>("tree", corner, "tree_event");
        // Leaves one margin free above the tree and one below it.
        tree->fitTo(size.width(), size.height() - 2 * margin);
        // Goes from the outside in, as each tap opens the level that holds the next row: Walls,
        // then Cavity walls, then the first product.
        for (const char* row : {"g_1/mc_link", "pg_11/mc_link", "p_1/mc_link"})
            tap(row);
        shoot("catalogue-tree");
        // The search is laid at the same corner, so the tree has to go first.
        shell->removeChild(*tree);

        shell->add<app::wyszukiwarka>("search", corner, "search_event");
        fill("ti_grubosc_od", "50");
        shoot("catalogue-search");
        tap("bt_szukaj");

        const auto found = shell->add<app::wyniki_wyszukiwania>("found", {}, "found_event");
        found->fitTo(size.width(), size.height());
        found->wypelnij_liste();
        shoot("catalogue-results");
    }

    QDir m_folder;
};

} // namespace

int main(int argc, char** argv)
try {
    // Qt picks its platform when the application object is made, so this has to be set before it.
    // Offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    int tours = 0;
    for (const QString variant : variants) {
        for (const QSize window : windows) {
            const QString size = QString("%1x%2").arg(window.width()).arg(window.height());
            // An absent argument falls back to the value that it is compared with, so it excludes
            // nothing. The folder alone gives every tour, and "out nl_nl 768x1024" gives just one.
            if (arguments.isEmpty() || arguments.value(1, variant) != variant ||
                arguments.value(2, size) != size)
                continue;
            Tour(variant, window, arguments[0] + '/' + variant + '/' + size).run();
            ++tours;
        }
    }
    // Covers a missing folder as well as a variant or size that matches nothing, such as a
    // mistyped one.
    if (tours == 0)
        throw std::runtime_error("Usage: screenshots FOLDER [VARIANT [WIDTHxHEIGHT]]");
} catch (const std::exception& error) {
    // A failure in any step of a tour ends here and skips the remaining tours; the pictures saved
    // until then stay.
    std::cerr << error.what() << '\n';
    return 1;
}
