/*
 * Runs the photo tool, which measures an area on a picture. A picture comes from the gallery or
 * the camera, passes the accept view and becomes the only entry of zdjecia_arr, or the owner hands
 * in saved records; either way uruchom() opens it in m_editor, where a marker step is followed by
 * an outline step. Accepting the outline writes the measurement back into the entry and hands
 * records, pictures and area to the owner. The tool is kept between uses, so leaving the stage is
 * what clears its photos.
 */
#include "app/kalkulator/kalkulator_img/kalkulator_img.h"

#include "app/areas.h"
#include "app/config.h"
#include "app/kalkulator/kalkulator_img/kalkulator_img_akceptacja.h"
#include "app/kalkulator/menu_boczne/menu_boczne.h"
#include "app/style.h"
#include "clips/hints_clips.h"
#include "clips/sample_photo.h"
#include "kit/aparat/aparat.h"
#include "platform/photo_loader.h"

namespace app {

using clips::theme::margin;

namespace {

constexpr double closeInset = 30;
constexpr double menuGap = 5;
constexpr double sourcesTop = 160;
constexpr double widestSourceGap = 30;
constexpr double startSquareSide = 400; // photo pixels

/// A photo is a container that holds the image at its own size.
template <class Image, class... Arguments>
Ptr<Clip> photoOf(Arguments&&... arguments)
{
    auto photo = std::make_shared<Clip>();
    // Cached, so that a pan moves a screenful of pixels instead of scaling millions of them anew.
    photo->add<Image>("image", {}, std::forward<Arguments>(arguments)...)->setCached(true);
    return photo;
}

} // namespace

kalkulator_img::kalkulator_img(std::string_view eventType) : protokol_ekranu(eventType)
{
    ustaw_lang();
    const auto& scene = *mc_in_scena;
    przemianuj_na_link(bt_anuluj, mc_in->bt_galeria, mc_in->bt_aparat, scene.mc_menu_3->bt_help,
                       scene.mc_menu_3->bt_zmien_zdjecie, scene.mc_in_scena_bt_akceptuj,
                       scene.mc_in_scena_bt_edytuj_znacznik);
    for (const auto& input :
         {scene.mc_menu_4->ti_znacznik_szerokosc, scene.mc_menu_4->ti_znacznik_wysokosc}) {
        listenTo(*input, event::change);
        style::ustaw_text_input(*input, 1);
        input->setMaxLength(longestRectangleSide);
    }
    uruchom(screen::wybor_zdjecia);
    ustaw_scene();
}

// The accept button is missing here because its caption depends on the step, and uruchom_tryb()
// sets it.
void kalkulator_img::ustaw_lang()
{
    mc_in->txt_naglowek_1->setMarkup(lang.sciany[1]);
    mc_in->txt_naglowek_2->setMarkup(lang.sciany[2]);
    mc_in->bt_aparat->setCaption(lang.sciany[3]);
    mc_in->bt_galeria->setCaption(lang.sciany[4]);
    mc_in_scena->mc_in_scena_bt_edytuj_znacznik->setCaption(lang.sciany[11]);
    mc_in_scena->mc_menu_3->bt_zmien_zdjecie->setCaption(lang.sciany[12]);
    mc_in_scena->mc_menu_4->txt_naglowek->setMarkup(lang.sciany[16]);
    mc_in_scena->mc_menu_4->txt_szerokosc->setMarkup(lang.sciany[17]);
    mc_in_scena->mc_menu_4->txt_wysokosc->setMarkup(lang.sciany[18]);
}

// Shows one of the two views. The scene opens a measurement only if there is a photo, and each
// such call starts again from the stored record and the marker step.
void kalkulator_img::uruchom(std::string_view name)
{
    mc_in->setVisible(name == screen::wybor_zdjecia);
    mc_in_scena->setVisible(name == screen::scena_zdjecia);
    bt_hints->ustaw_pozycje_bt_hints();
    if (name == screen::scena_zdjecia && hasPhoto())
        openMeasurement();
}

// Pairs records and pictures by index; with three records and two pictures the third entry gets a
// null picture. If the active entry has none, the tool stays on the view it was showing.
void kalkulator_img::ustaw_dane_zdjecia(const std::vector<zdjecie_rekord>& k_img_tab,
                                        const std::vector<foto_rekord>& k_img_tab_mc)
{
    zdjecia_arr.clear();
    for (std::size_t index = 0; index < k_img_tab.size(); ++index)
        zdjecia_arr.push_back(
            {k_img_tab[index], index < k_img_tab_mc.size() ? k_img_tab_mc[index].mc : nullptr});
    if (!hasPhoto())
        return;
    uruchom(screen::scena_zdjecia);
    // uruchom() has just opened the marker step, which a record that comes from the owner skips;
    // the area is then worked out for the outline at once.
    uruchom_tryb(step::obrys);
    m_editor.oblicz_powierzchnie();
}

void kalkulator_img::stageChanged()
{
    if (onStage())
        return;
    // The request goes too, because the callbacks of a gallery pick are guarded by it and must not
    // bring a photo into a closed tool.
    m_libraryRequest.reset();
    metody::wyczysc_obiekt(*scena_aparat);
    metody::wyczysc_obiekt(*scena_kalkulator_img_akceptacja);
    m_editor.close();
    zdjecia_arr.clear();
}

void kalkulator_img::ustaw_scene()
{
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
    // Placed before layOutScene(), which sets the menu against this button's left edge.
    bt_anuluj->setX(szerokosc_sceny - closeInset - bt_anuluj->width());
    layOutChoice();
    layOutScene();
    m_editor.fitTo({szerokosc_sceny, wysokosc_sceny});
    if (m_acceptView)
        m_acceptView->fitTo(szerokosc_sceny, wysokosc_sceny);
    if (m_cameraView)
        m_cameraView->fitTo(szerokosc_sceny, wysokosc_sceny);
}

void kalkulator_img::layOutChoice()
{
    Clip& gallery = *mc_in->bt_galeria;
    Clip& camera = *mc_in->bt_aparat;
    mc_in->mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
    metody::centreAcross(gallery, szerokosc_sceny);
    metody::centreAcross(camera, szerokosc_sceny);
    mc_in->txt_naglowek_1->setX(gallery.x());
    mc_in->txt_naglowek_2->setX(gallery.x());

    bt_hints->setPosition({camera.x(), wysokosc_sceny - margin - bt_hints->height()});
    // The room left above the switch is split evenly between the buttons and below them, up to the
    // widest gap. With both buttons 300 high and the switch at 800, the gap is (800 - 160 - 600) /
    // 2 = 20 and the camera button stands at 480; with the switch at 1000 it would be 120, so 30
    // is used and the button stands at 490.
    const double gap = (bt_hints->y() - sourcesTop - gallery.height() - camera.height()) / 2;
    gallery.setY(sourcesTop);
    camera.setY(sourcesTop + gallery.height() + std::min(gap, widestSourceGap));
}

void kalkulator_img::layOutScene()
{
    const auto& scene = *mc_in_scena;
    Clip& accept = *scene.mc_in_scena_bt_akceptuj;
    Clip& editMarker = *scene.mc_in_scena_bt_edytuj_znacznik;
    scene.mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
    scene.mc_maska->setSize(szerokosc_sceny, wysokosc_sceny);

    accept.setPosition(
        {szerokosc_sceny - margin - accept.width(), wysokosc_sceny - margin - accept.height()});
    editMarker.setPosition({margin, wysokosc_sceny - margin - editMarker.height()});
    metody::centreAcross(*scene.mc_powierzchnia, szerokosc_sceny);
    scene.mc_powierzchnia->setY(accept.y());
    scene.mc_menu_4->setY(wysokosc_sceny - scene.mc_menu_4->height());
    scene.mc_menu_3->setX(bt_anuluj->x() - menuGap - scene.mc_menu_3->width());
}

void kalkulator_img::events(const Event& event)
{
    const auto& scene = *mc_in_scena;
    // A change in either field sends both sides, since the editor takes them as a pair.
    const auto& width = scene.mc_menu_4->ti_znacznik_szerokosc;
    const auto& height = scene.mc_menu_4->ti_znacznik_wysokosc;
    if (event.from(mc_in->bt_galeria))
        uruchom_galerie();
    else if (event.from(mc_in->bt_aparat))
        uruchom_aparat();
    else if (event.from(m_cameraView))
        cameraReported();
    else if (event.from(m_acceptView))
        acceptViewReported();
    else if (event.from(width) || event.from(height))
        // Within the range, no side is shown or saved with an exponent.
        m_editor.setRectangleSize(readTypedSizeOrZero(width->text(), largestRectangleSide),
                                  readTypedSizeOrZero(height->text(), largestRectangleSide));
    else if (event.from(scene.mc_in_scena_bt_akceptuj))
        stepAccepted();
    else if (event.from(scene.mc_in_scena_bt_edytuj_znacznik))
        uruchom_tryb(step::znacznik);
    else if (event.from(scene.mc_menu_3->bt_help))
        askForHint(true);
    else if (event.from(scene.mc_menu_3->bt_zmien_zdjecie))
        ask(lang.sciany[14], [this] { uruchom(screen::wybor_zdjecia); });
    else if (event.from(bt_anuluj))
        ask(lang.sciany[25], [this] { report(word::wybrano_anuluj); });
}

void kalkulator_img::uruchom_galerie()
{
    auto& desktop = *platform::services().desktop;
    if (desktop.canBrowsePhotos()) {
        // A new object for each pick replaces the one that guarded the callbacks of the pick
        // before.
        m_libraryRequest = std::make_shared<platform::Object>();
        desktop.choosePhoto(m_libraryRequest->guarded([this](const QString& path) { loadChosen(path); }));
        return;
    }
    alert_connection::set_alert(lang.txt[130], lang.txt[131]); // The gallery is not supported
    if (config.testing_mode)
        akceptacja_zdjecia(photoOf<clips::mc_fotka_01_temp>());
}

void kalkulator_img::loadChosen(const QString& path)
{
    platform::loadPhoto(path, m_libraryRequest->guarded([this](const QImage& image) {
        if (image.isNull())
            alert_connection::set_alert("Image load failed.");
        else
            akceptacja_zdjecia(photoOf<platform::Bitmap>(image));
    }));
}

void kalkulator_img::uruchom_aparat()
{
    m_libraryRequest.reset();
    metody::wyczysc_obiekt(*scena_aparat);
    if (!m_cameraView) {
        m_cameraView = std::make_shared<kit::aparat>("aparat_event");
        m_cameraView->setName("aparat");
        listenTo(m_cameraView);
    }
    scena_aparat->addChild(m_cameraView);
    m_cameraView->wlacz_kamere();
    // A camera view made just now gets its size in this pass.
    ustaw_scene();
}

void kalkulator_img::cameraReported()
{
    if (m_cameraView->event_str == kit::word::zrobiono_zdjecie)
        akceptacja_zdjecia(m_cameraView->event_obj.mc);
    else if (m_cameraView->event_str == kit::word::wylacz_kamere)
        metody::wyczysc_obiekt(*scena_aparat);
}

void kalkulator_img::akceptacja_zdjecia(const Ptr<Clip>& photo)
{
    metody::wyczysc_obiekt(*scena_kalkulator_img_akceptacja);
    if (!m_acceptView) {
        m_acceptView = std::make_shared<kalkulator_img_akceptacja>("kalkulator_img_akceptacja_events");
        m_acceptView->setName("kalkulator_img_akceptacja");
        listenTo(m_acceptView);
        ustaw_scene();
    }
    m_acceptView->ustaw_zdjecie(photo);
    scena_kalkulator_img_akceptacja->addChild(m_acceptView);
}

void kalkulator_img::acceptViewReported()
{
    // Any report closes the view; without wybrano_ok the photo is dropped and the entries held
    // before stay as they were.
    metody::wyczysc_obiekt(*scena_kalkulator_img_akceptacja);
    if (m_acceptView->event_str == word::wybrano_ok)
        przekaz_zdjecie(m_acceptView->event_obj.mc);
}

// Starts the record's points as a square of 400 in the middle of the photo. For one of 1600 by
// 1200, left is 600, top 400, right 1000 and bottom 800. The corners stand at indexes 0, 2, 4 and
// 5, and the points at 1 and 3 keep their default value. On a photo narrower than 400, left is
// negative.
void kalkulator_img::przekaz_zdjecie(const Ptr<Clip>& photo)
{
    const double left = (photo->width() - startSquareSide) / 2;
    const double top = (photo->height() - startSquareSide) / 2;
    const double right = left + startSquareSide;
    const double bottom = top + startSquareSide;
    const zdjecie_rekord fresh{
        .punkty = {{left, top}, {}, {left, bottom}, {}, {right, bottom}, {right, top}}};
    // The new photo replaces the whole list; up to here the earlier entries are kept.
    zdjecia_arr = {{fresh, photo}};
    uruchom(screen::scena_zdjecia);
}

// An entry whose picture is null counts as no photo, and so does an empty list.
bool kalkulator_img::hasPhoto() const
{
    return i_aktywne_zdjecie < zdjecia_arr.size() && zdjecia_arr[i_aktywne_zdjecie].mc;
}

// Needs hasPhoto() to hold, since it takes the entry without a check. The fields are filled from
// the record so that they agree with what the editor was given.
void kalkulator_img::openMeasurement()
{
    const auto& [record, photo] = zdjecia_arr[i_aktywne_zdjecie];
    m_editor.open(photo, record);
    mc_in_scena->mc_menu_4->ti_znacznik_szerokosc->setText(numberText(record.znacznik_szerokosc));
    mc_in_scena->mc_menu_4->ti_znacznik_wysokosc->setText(numberText(record.znacznik_wysokosc));
    uruchom_tryb(step::znacznik);
}

void kalkulator_img::uruchom_tryb(std::string_view step)
{
    m_editor.uruchom_tryb(step);
    const bool outlining = m_editor.outlining();
    const auto& scene = *mc_in_scena;
    scene.mc_menu_4->setVisible(!outlining && m_editor.tryb() == PhotoMode::Rectangle);
    scene.mc_powierzchnia->setVisible(outlining);
    scene.mc_in_scena_bt_edytuj_znacznik->setVisible(outlining);
    scene.mc_in_scena_bt_akceptuj->setCaption(lang.sciany[outlining ? 6 : 5]); // Accept area, or marker
    askForHint(false);
    ustaw_scene();
}

// Asks for the page of the current step; forced is true only for the help button, so that its page
// opens even with hints switched off.
void kalkulator_img::askForHint(bool forced)
{
    using Pages = clips::HintsClip;
    const int cornersPage =
        m_editor.tryb() == PhotoMode::Rectangle ? Pages::rectanglePage : Pages::markerPage;
    report(word::uruchom_hint, HintRequest{m_editor.outlining() ? Pages::outlinePage : cornersPage, forced});
}

void kalkulator_img::stepAccepted()
{
    // One button ends both steps: the first tap leads from the marker to the outline, the next one
    // finishes.
    if (m_editor.outlining()) {
        f_akcept_zakonczenia();
    } else {
        uruchom_tryb(step::obrys);
        m_editor.oblicz_powierzchnie();
    }
}

void kalkulator_img::f_akcept_zakonczenia()
{
    // This only switches views and leaves the editor open, so the measurement can still be read;
    // it must be stored before wybrano_ok() copies the records.
    uruchom(screen::wybor_zdjecia);
    if (hasPhoto())
        zdjecia_arr[i_aktywne_zdjecie].record = m_editor.measurement();
    wybrano_ok();
}

void kalkulator_img::wybrano_ok()
{
    PhotoAnswer answer{k, m_editor.powierzchnia()};
    // Splits the pairs into two lists of equal length and order, which ustaw_dane_zdjecia() can
    // pair again by index.
    for (const auto& [record, photo] : zdjecia_arr) {
        answer.tab.push_back(record);
        answer.tab_mc.push_back({photo});
    }
    handOver(word::wybrano_ok, std::move(answer));
}

void kalkulator_img::ask(const QString& question, kit::Answer onYes)
{
    // Only the yes answer is given something to do here.
    confirm_connection::set_confirm(guarded(std::move(onYes)), {}, {}, lang.sciany[13], question);
}

} // namespace app
