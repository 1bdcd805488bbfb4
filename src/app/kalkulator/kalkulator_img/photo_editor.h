#pragma once

#include "app/kalkulator/kalkulator_img/photo_canvas.h"

namespace clips {
class PhotoSceneClip;
}

namespace app {

class lupa;
class menu_boczne;

/// The editing on the photo: pan and zoom, dragging the reference's corners, drawing the outline, and the
/// lengths and the area that follow from them. It works on its own copy of one measurement, inside the
/// photo tool's scene.
class PhotoEditor final : public platform::Object {
public:
    /// The scene must outlive the editor.
    explicit PhotoEditor(clips::PhotoSceneClip& scene);

    /// Shows the measurement on its photo, fitted to the stage.
    void open(const Ptr<Clip>& e_zdjecie, const zdjecie_rekord& measurement);
    /// Lets go of the photo and ends what the finger was doing.
    void close();
    zdjecie_rekord measurement() const;

    PhotoMode tryb() const { return m_tryb; }
    void ustaw_tryb(PhotoMode mode);
    /// In centimetres; only the simple tool uses it.
    void setRectangleSize(double width, double height);

    /// The step: placing the reference's corners ("znacznik") or drawing the outline ("obrys").
    bool outlining() const;
    void uruchom_tryb(std::string_view step);

    /// Computes the area and shows it, in the outline step only.
    void oblicz_powierzchnie();
    /// As last computed, in m²; 0 for an outline that is open or cannot be measured.
    double powierzchnia() const { return m_powierzchnia; }

    /// Leaves the photo where it is.
    void fitTo(QSizeF stage);
    /// Every release on the stage, after the released clip has heard it.
    void main_mouse_up();

    static constexpr double skala_max = 4;
    double skala_min = 0.05; ///< The scale at which the photo fits the stage.

private:
    struct Pan {
        QPointF start;   ///< The photo's position at the press.
        QPointF grabbed; ///< The pixel under the finger.
    };

    struct PointPress {
        Ptr<clips::mc_pkt> e_target;
        punkt_rekord before;
        /// A drag; otherwise the release deletes the point or closes the outline.
        bool f_przesuwanie_punktow_sterujacych = false;
    };

    void enter_frame();
    void menuReported();

    // The photo
    void ustaw_rozmiar_zdjecia_startowo();
    void pinched(const Event& event);
    void photoPressed();
    void panPhoto();
    void photoReleased(bool cancelled);

    // The points
    void pointPressed(const Event& event);
    void dragPoint();
    void pointReleased(bool cancelled);
    void edgeClicked(const Event& event);
    void insertVertexAtPointer(std::size_t index);
    void kasuj_punkt_obrysu(std::size_t index);
    void zakoncz_obrys();
    punkt_rekord& recordOf(const clips::mc_pkt& point);
    bool closesOutline(const clips::mc_pkt& point) const;
    bool dragging() const { return m_press && m_press->f_przesuwanie_punktow_sterujacych; }
    bool deleting() const { return outlining() && f_kasuj_punkt; }
    bool enclosesArea() const;

    // Bringing things up to date
    void pointMoved(const clips::mc_pkt& point);
    void placeOverlays();
    void drawOutline(bool freshLabels = false);
    void przekaz_punkty();

    // Measuring
    QPointF onWall(QPointF pixel);
    QString lengthText(const QLineF& edge);
    double enclosedArea();

    clips::PhotoSceneClip& m_scene;
    const Ptr<PhotoCanvas> m_canvas;
    const Ptr<przestrzen_3d> m_geometry;
    const Ptr<menu_boczne> m_menu;
    const Ptr<lupa> m_magnifier;

    QSizeF m_stage{1000, 600};
    PhotoMode m_tryb = PhotoMode::Marker;
    std::string_view aktywny_tryb;

    // The measurement
    double znacznik_szerokosc = 100;
    double znacznik_wysokosc = 100;
    PhotoCanvas::Points e_tab_punkty = PhotoCanvas::Points(reference::count);
    PhotoCanvas::Points e_tab_obrys;
    bool e_f_zamkniecia = false;
    double m_powierzchnia = 0;

    double offset = 60;               ///< A dragged point sits this far above the finger.
    bool f_kasuj_punkt = false;       ///< The delete tool is chosen.
    std::optional<Pan> f_przesuwania; ///< While the photo is panned.
    std::optional<PointPress> m_press;
};

} // namespace app
