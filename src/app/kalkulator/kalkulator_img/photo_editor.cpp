/*
 * Turns gestures on a photo into the reference's corners and the outline's vertices, both kept in
 * photo pixels, and works out the outline's area on the wall. A press only notes what was taken
 * hold of, enter_frame moves it frame by frame, and the release decides what the gesture meant.
 * Changed points go to PhotoCanvas to be drawn, and the corners also to the geometry, which
 * converts pixels to places on the wall for the edge lengths and the area. The stage size from
 * fitTo is used when a photo is next fitted, so it has to be set before open.
 */
#include "app/kalkulator/kalkulator_img/photo_editor.h"

#include "app/areas.h"
#include "app/kalkulator/menu_boczne/menu_boczne.h"
#include "app/lupa/lupa.h"
#include "clips/photo_tool_clips.h"
#include "platform/stage.h"

namespace app {

using clips::mc_pkt;

namespace {

constexpr double tolerancja_clicku = 1; // A pan shorter than this both ways is a tap.
constexpr std::size_t fewestVertices = 3;
constexpr double magnifierRadius = lupa::wielkosc_lupy / 2.0;
constexpr double magnifierParking = 160;
constexpr double largestAreaWithDecimals = 1000;
constexpr double cmPerMetre = 100;

/// Up and to the left of the point, or on its other side where the photo ends.
QPointF magnifierPlace(QPointF point)
{
    // Each axis is decided on its own, and the side changes at two radii from the edge. With a
    // radius r, a point at 1.5r gives 2.5r, and one at 3r gives 2r.
    const auto beside = [](double at) {
        return at - magnifierRadius < magnifierRadius ? at + magnifierRadius : at - magnifierRadius;
    };
    return {beside(point.x()), beside(point.y())};
}

} // namespace

PhotoEditor::PhotoEditor(clips::PhotoSceneClip& scene)
    : m_scene(scene), m_canvas(scene.scena_zdjecie->add<PhotoCanvas>(
                          "canvas", {}, [this](const QLineF& edge) { return lengthText(edge); })),
      m_geometry(std::make_shared<przestrzen_3d>("przestrzen_3d_event")),
      m_menu(scene.scena_menu_boczne->add<menu_boczne>("menu_boczne", {}, "menu_boczne_event")),
      m_magnifier(m_canvas->scena_lupa->add<lupa>("lupa", {}, "lupa_event"))
{
    m_geometry->ustaw_obszar(0, 0, m_stage.width(), m_stage.height());
    m_geometry->listen(m_geometry->event_name(), this,
                       [this] { m_canvas->placeSideLetters(); }); // Its one word: H and W have moved.

    m_menu->listen(m_menu->event_name(), this, &PhotoEditor::menuReported);
    m_menu->ustaw_pozycje_offset(offset);
    m_menu->ustaw_narzedzie(ToolChoice::addOrMove);

    platform::stage().enableGestures();
    // On the whole canvas, since the middle of a pinch may well lie on a point or an edge.
    m_canvas->listen(event::pinch, this, &PhotoEditor::pinched);
    m_canvas->mc_zdjecie->listen(event::press, this, &PhotoEditor::photoPressed);
    m_canvas->mc_zdjecie->listen(event::release, this,
                                 [this](const Event& event) { photoReleased(event.cancelled); });
    m_canvas->scena_linie_obrysu->listen(event::click, this, &PhotoEditor::edgeClicked);
    m_magnifier->setChildrenInteractive(false);
    for (const auto& layer :
         {m_canvas->mc_punkty_sterujace, m_canvas->scena_punkty_obrysu, m_canvas->scena_lupa}) {
        layer->listen(event::press, this, &PhotoEditor::pointPressed);
        layer->listen(event::release, this, [this](const Event& event) { pointReleased(event.cancelled); });
    }
    platform::everyFrame(this, &PhotoEditor::enter_frame);
}

void PhotoEditor::open(const Ptr<Clip>& e_zdjecie, const zdjecie_rekord& measurement)
{
    // Closing first ends any gesture on the previous photo and empties the photo clip, so that
    // only the new photo is measured for the fit. The corners are brought to their full number
    // because later code indexes them unchecked. The fit comes last, since it also draws the
    // overlays from the data set here.
    close();
    m_canvas->mc_zdjecie->addChild(e_zdjecie);
    setRectangleSize(measurement.znacznik_szerokosc, measurement.znacznik_wysokosc);
    e_tab_obrys = measurement.obrys;
    e_f_zamkniecia = measurement.f_zamkniecia;
    e_tab_punkty = measurement.punkty;
    e_tab_punkty.resize(reference::count);
    przekaz_punkty();
    ustaw_rozmiar_zdjecia_startowo();
}

void PhotoEditor::close()
{
    // Only the gestures and the picture go. The corners and the outline stay, so measurement()
    // still returns them after closing.
    f_przesuwania.reset();
    m_press.reset();
    m_magnifier->wylacz_lupe();
    metody::wyczysc_obiekt(*m_canvas->mc_zdjecie);
}

zdjecie_rekord PhotoEditor::measurement() const
{
    return {znacznik_szerokosc, znacznik_wysokosc, e_tab_punkty, e_tab_obrys, e_f_zamkniecia};
}

void PhotoEditor::ustaw_tryb(PhotoMode mode)
{
    m_tryb = mode;
    m_canvas->showSideLetters(mode == PhotoMode::Rectangle);
}

void PhotoEditor::setRectangleSize(double width, double height)
{
    znacznik_szerokosc = width;
    znacznik_wysokosc = height;
}

bool PhotoEditor::outlining() const
{
    return aktywny_tryb == step::obrys;
}

void PhotoEditor::uruchom_tryb(std::string_view step)
{
    aktywny_tryb = step;
    m_menu->ustaw_tryb(step);
    m_canvas->scena_przestrzen_3d->setVisible(!outlining());
    m_canvas->mc_punkty_sterujace->setVisible(!outlining());
    m_canvas->scena_linie_obrysu->setVisible(outlining());
    m_canvas->scena_punkty_obrysu->setVisible(outlining());
    przekaz_punkty();
    if (outlining()) {
        // The flag and the menu's tool are reset together, so that the tool shown is the one that
        // acts.
        f_kasuj_punkt = false;
        m_menu->ustaw_narzedzie(ToolChoice::addOrMove);
        // A label looks only at its edge's ends in the photo. These stay the same when a corner or
        // the rectangle's size has changed in the other step, so the texts must be forced.
        drawOutline(true);
    }
}

void PhotoEditor::fitTo(QSizeF stage)
{
    // The photo keeps its present scale and position; the new size counts from the next fit.
    m_stage = stage;
    m_menu->fitTo(stage.width(), stage.height());
    m_magnifier->setPosition({stage.width() - magnifierParking, magnifierParking});
}

void PhotoEditor::main_mouse_up()
{
    // Ends whatever gesture is still open. A release already handled by a point or the photo
    // leaves nothing to do here, because both handlers empty their state first. A press that is
    // not a drag is dropped without deleting a point or closing the outline.
    m_menu->main_mouse_up();
    if (dragging())
        pointReleased(false);
    m_press.reset();
    photoReleased(false);
}

void PhotoEditor::enter_frame()
{
    if (f_przesuwania)
        panPhoto();
    if (dragging())
        dragPoint();
}

void PhotoEditor::menuReported()
{
    const auto said = m_menu->event_str;
    const auto& payload = m_menu->event_obj;
    if (said == word::zmiana_skali) {
        // Zooming from the menu leaves the photo's position as it is, while a pinch also moves the
        // photo to hold the pixel between the fingers.
        m_canvas->mc_zdjecie->setScale(std::get<ZoomChoice>(payload).skala);
        placeOverlays();
    } else if (said == word::reset_skali) {
        ustaw_rozmiar_zdjecia_startowo();
    } else if (said == word::zmiana_offset) {
        offset = std::get<OffsetChoice>(payload).offset;
    } else if (said == word::wybrano_narzedzie) {
        f_kasuj_punkt = std::get<ToolChoice>(payload).nr == ToolChoice::remove;
    }
}

void PhotoEditor::ustaw_rozmiar_zdjecia_startowo()
{
    Clip& photo = *m_canvas->mc_zdjecie;
    const QSizeF pixels = photo.extent().size();
    // The width is tried first. On a stage of 1000 × 600, a photo of 4000 × 3000 would become 1000
    // × 750, which is too high, so the height decides and gives 800 × 600, a scale of 0.2.
    QSizeF fitted(m_stage.width(), metody::round(m_stage.width() * pixels.height() / pixels.width()));
    if (fitted.height() > m_stage.height())
        fitted = {metody::round(m_stage.height() * pixels.width() / pixels.height()), m_stage.height()};
    fitted = fitted.expandedTo({1, 1}); // A sliver of an image must not get the scale 0.
    photo.setSize(fitted.width(), fitted.height());
    photo.setPosition({});

    // The fitted scale is also the lower limit for a pinch, so it has to be renewed with each fit.
    m_menu->skala_min = skala_min = photo.scaleX();
    placeOverlays();
    m_menu->ustaw_pozycje_skali(photo.scaleX());
}

void PhotoEditor::pinched(const Event& event)
{
    Clip& photo = *m_canvas->mc_zdjecie;
    // The pixel has to be read before the scale changes, as the same place on the stage is another
    // pixel afterwards.
    const QPointF pixel = photo.fromStage(event.position);
    // Not std::clamp: a tiny photo fits the stage at more than the largest scale.
    photo.setScale(std::max(skala_min, std::min(photo.scaleX() * event.zoom, skala_max)));
    photo.pin(pixel, m_canvas->fromStage(event.position));
    placeOverlays();
    m_menu->ustaw_pozycje_skali(photo.scaleX());
}

void PhotoEditor::photoPressed()
{
    // The grabbed place is kept in photo pixels and the start in canvas coordinates, so panPhoto
    // can still find the right position if the zoom changes in the meantime.
    f_przesuwania = {m_canvas->mc_zdjecie->position(), m_canvas->mc_zdjecie->pointer()};
}

void PhotoEditor::panPhoto()
{
    const QPointF moved =
        m_canvas->pointer() - m_canvas->zoomed(f_przesuwania->grabbed) - f_przesuwania->start;
    // By whole pixels of the window, or the strips that are added to the cached photo would not line up.
    const double pixelsPerUnit = m_canvas->stageTransform().m11();
    // At 1.5 window pixels per unit, a move of 2.5 units is 3.75 pixels, rounded to 4, and so
    // becomes about 2.67 units. Counting from the start and not from the last frame keeps these
    // roundings from adding up.
    const QPointF pixels = (moved * pixelsPerUnit).toPoint();
    m_canvas->ustaw_pozycje_zdjecia(f_przesuwania->start + pixels / pixelsPerUnit);
}

void PhotoEditor::photoReleased(bool cancelled)
{
    const auto pan = std::exchange(f_przesuwania, {});
    if (!pan || cancelled)
        return;
    // The photo moves by whole window pixels, so a finger that barely moved may still have moved it.
    const QPointF moved = m_canvas->mc_zdjecie->position() - pan->start;
    const bool tapped = std::abs(moved.x()) < tolerancja_clicku && std::abs(moved.y()) < tolerancja_clicku;
    // Only a tap on an open outline appends a vertex here. In a closed one a new vertex has to go
    // between two others, which edgeClicked sees to.
    if (tapped && outlining() && !e_f_zamkniecia && !f_kasuj_punkt)
        insertVertexAtPointer(e_tab_obrys.size());
}

void PhotoEditor::pointPressed(const Event& event)
{
    const auto point = std::dynamic_pointer_cast<mc_pkt>(event.target->shared_from_this());
    // The record is noted for a cancelled press to restore. The last value says whether the press
    // may drag: a press that is to delete the point or close the outline must not move it.
    if (point)
        m_press = {point, recordOf(*point), !deleting() && !closesOutline(*point)};
}

void PhotoEditor::dragPoint()
{
    const Clip& photo = *m_canvas->mc_zdjecie;
    const QPointF finger = photo.pointer();
    punkt_rekord& point = recordOf(*m_press->e_target);
    point.xx = std::clamp(finger.x(), 0.0, photo.extent().width());
    // The offset is a length on the canvas, so it is divided by the zoom: 50 at a scale of 0.5
    // puts the point 100 photo pixels above the finger. Clamping after the subtraction keeps the
    // point on the photo.
    point.yy = std::clamp(finger.y() - offset / photo.scaleY(), 0.0, photo.extent().height());

    // This moves the point's clip, whose position the magnifier needs next.
    pointMoved(*m_press->e_target);
    m_magnifier->setPosition(magnifierPlace(m_press->e_target->position()));
    m_magnifier->rysuj_obszar(photo, point.xx, point.yy);
}

void PhotoEditor::pointReleased(bool cancelled)
{
    // Taking the press out first means that a second report of the same release finds nothing and
    // returns.
    const auto press = std::exchange(m_press, {});
    if (!press)
        return;
    const mc_pkt& point = *press->e_target;
    m_magnifier->wylacz_lupe();
    if (cancelled) {
        // The first finger of a pinch happened to land on the point, and was never meant to move it.
        recordOf(point) = press->before;
        pointMoved(point);
        return;
    }
    if (deleting())
        kasuj_punkt_obrysu(point.i);
    else if (closesOutline(point))
        zakoncz_obrys();
    // The area is worked out once the gesture has ended, while the edge lengths follow the drag in
    // each frame.
    oblicz_powierzchnie();
}

void PhotoEditor::edgeClicked(const Event& event)
{
    if (const auto* edge = dynamic_cast<PhotoCanvas::Edge*>(event.target))
        insertVertexAtPointer(edge->i + 1);
}

void PhotoEditor::insertVertexAtPointer(std::size_t index)
{
    const QPointF pixel = m_canvas->mc_zdjecie->pointer();
    e_tab_obrys.insert(e_tab_obrys.begin() + index, {pixel.x(), pixel.y()});
    drawOutline();
}

void PhotoEditor::kasuj_punkt_obrysu(std::size_t index)
{
    e_tab_obrys.erase(e_tab_obrys.begin() + index);
    // A closed triangle that loses a vertex is open again and has to be closed anew. An outline
    // that was open stays open, because enclosesArea() also asks for the present flag.
    e_f_zamkniecia = enclosesArea();
    drawOutline();
}

void PhotoEditor::zakoncz_obrys()
{
    e_f_zamkniecia = true;
    drawOutline();
}

punkt_rekord& PhotoEditor::recordOf(const mc_pkt& point)
{
    // The reference holds only until a vertex is inserted or erased, so it should be fetched again
    // for each use.
    return (point.typ == mc_pkt::Kind::Corner ? e_tab_punkty : e_tab_obrys)[point.i];
}

bool PhotoEditor::closesOutline(const mc_pkt& point) const
{
    // With two vertices a press on the first one still drags it; from three on it closes the
    // outline, and once that is closed the first vertex can be dragged again.
    return point.typ == mc_pkt::Kind::Vertex && point.i == 0 && !e_f_zamkniecia &&
           e_tab_obrys.size() >= fewestVertices;
}

bool PhotoEditor::enclosesArea() const
{
    return e_f_zamkniecia && e_tab_obrys.size() >= fewestVertices;
}

void PhotoEditor::pointMoved(const mc_pkt& point)
{
    if (point.typ == mc_pkt::Kind::Vertex) {
        drawOutline();
    } else {
        m_canvas->ustaw_punkty_znacznika(e_tab_punkty);
        przekaz_punkty();
    }
}

void PhotoEditor::placeOverlays()
{
    // A new scale shifts everything that stands at pixels × zoom, so points and lines are placed
    // again too. A pan gets by with the first call alone.
    m_canvas->ustaw_pozycje_zdjecia(m_canvas->mc_zdjecie->position());
    m_canvas->ustaw_punkty_znacznika(e_tab_punkty);
    drawOutline();
}

void PhotoEditor::drawOutline(bool freshLabels)
{
    m_canvas->wyswietl_punkty_obrysu(e_tab_obrys);
    m_canvas->wyswietl_linie_obrysu(e_tab_obrys, enclosesArea(), freshLabels);
}

void PhotoEditor::przekaz_punkty()
{
    m_geometry->przekaz_punkty(e_tab_punkty);
}

/// In metres from corner B. A coordinate that cannot be measured is 0, and sets the geometry's `f_bledu`.
QPointF PhotoEditor::onWall(QPointF pixel)
{
    // The geometry's grids step by half a side.
    m_geometry->tryb_wymiaru = int(m_tryb);
    // A side of 80 cm goes in as 80 / 100 / 2 = 0.4 m. Size and mode are handed over before each
    // query, so a change of either counts from the next one.
    m_geometry->wymiar_x = znacznik_szerokosc / cmPerMetre / 2;
    m_geometry->wymiar_y = znacznik_wysokosc / cmPerMetre / 2;
    const auto [w_x, w_y] = m_geometry->oblicz_wspolrzedne_punktu(pixel.x(), pixel.y());
    return {w_x, w_y};
}

QString PhotoEditor::lengthText(const QLineF& edge)
{
    const QPointF from = onWall(edge.p1());
    const QPointF to = onWall(edge.p2());
    const double metres = metody::odleglosc(from.x(), from.y(), to.x(), to.y());
    // Lengths are shown in whole centimetres: 2.346 m becomes 235.
    return numberText(metody::round(metres * cmPerMetre)) + ' ' + lang.txt[24]; // cm
}

/// Notes in each vertex where it lies on the wall.
double PhotoEditor::enclosedArea()
{
    std::vector<QPointF> corners;
    for (punkt_rekord& vertex : e_tab_obrys) {
        corners.push_back(onWall(pixelOf(vertex)));
        vertex.w_x = corners.back().x();
        vertex.w_y = corners.back().y();
    }
    const double area = metody::round(metody::pole_powierzchni_gauss(corners), 2);
    // An area of 12.346 shows as 12.35, and 1234.56 as 1235; exactly 1000 still counts as small.
    return area > largestAreaWithDecimals ? metody::round(area) : area;
}

void PhotoEditor::oblicz_powierzchnie()
{
    if (!outlining())
        return;
    // The edge labels are measured through onWall too and may have left the flag set. Clearing it
    // here makes it speak for this calculation alone.
    m_geometry->f_bledu = false;
    m_powierzchnia = enclosesArea() ? enclosedArea() : 0;
    // Only a reference that is drawn far too small, or seen almost edge-on, makes a wall that large.
    // Rounded to 2 decimals, an area is 0 or at least 0.01, so never below the smallest.
    if (!withinAreaRange(m_powierzchnia))
        m_geometry->f_bledu = true;
    if (m_geometry->f_bledu) {
        m_powierzchnia = 0;
        alert_connection::set_alert(lang.sciany[29], lang.sciany[30]); // A mistake in the marker settings
    }

    auto& box = *m_scene.mc_powierzchnia;
    box.txt_powierzchnia->setMarkup(lang.sciany[28] + "<br><font size='32'>" + numberText(m_powierzchnia) +
                                    "</font>");
    // The text is centred after it is set, as new markup can change its height.
    metody::centreDown(*box.txt_powierzchnia, box.height());
}

} // namespace app
