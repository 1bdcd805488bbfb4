#pragma once

#include "app/kalkulator/screen.h"
#include "app/przestrzen_3d/przestrzen_3d.h"
#include "clips/photo_point_clips.h"

#include <array>

namespace app {

inline QPointF pixelOf(const punkt_rekord& point)
{
    return {point.xx, point.yy};
}

/// The photo with the reference and the outline drawn on it; it shows what it is told and takes no input.
///
/// Only the photo is zoomed. The overlay layers follow its position, and what is on them stands at photo
/// pixels × zoom, so that lines and points keep their size on the screen.
class PhotoCanvas final : public Clip {
public:
    using Points = std::vector<punkt_rekord>;
    /// Gives the text of the label on an edge, from its ends in photo pixels.
    using LengthText = std::function<QString(const QLineF&)>;

    /// The line from vertex `i` to the next one.
    struct Edge : clips::Shape {
        std::size_t i = 0;
        std::optional<QLineF> drawn;
    };

    explicit PhotoCanvas(LengthText lengthText);

    /// From the photo's pixels to the coordinates of the overlay layers.
    QPointF zoomed(QPointF pixel) const;
    void ustaw_pozycje_zdjecia(QPointF position);

    void ustaw_punkty_znacznika(const Points& points);
    /// The letters H and W, which stand midway between the corners on the screen.
    void placeSideLetters();
    void showSideLetters(bool shown);

    void wyswietl_punkty_obrysu(const Points& vertices);
    /// A label keeps its text while its edge's ends stay where they are on the photo, unless forced.
    void wyswietl_linie_obrysu(const Points& vertices, bool closed, bool force);

    const Ptr<Clip> mc_zdjecie = add("mc_zdjecie");
    const Ptr<Clip> scena_przestrzen_3d = add("scena_przestrzen_3d");
    const Ptr<Clip> scena_linie_obrysu = add("scena_linie_obrysu");
    const Ptr<Clip> scena_punkty_obrysu = add("scena_punkty_obrysu");
    const Ptr<Clip> mc_punkty_sterujace = add("mc_punkty_sterujace");
    const Ptr<Clip> scena_lupa = add("scena_lupa");

private:
    struct LengthLabel : clips::kalkulator_img_mc_wymiar {
        std::optional<QLineF> measured; ///< The ends for which the text holds.
    };

    void ustaw_linie_znacznika();
    void placeEdge(std::size_t index, const QLineF& ends);

    const LengthText m_lengthText;
    const Ptr<clips::Shape> m_referenceLine = mc_punkty_sterujace->add<clips::Shape>("line");
    const Ptr<Clip> m_edgeLayer = scena_linie_obrysu->add("edges");
    const Ptr<Clip> m_labelLayer = scena_linie_obrysu->add("labels");

    std::array<Ptr<Clip>, reference::count> e_mc_punkty;
    // These only grow; the clips beyond the outline's length wait outside their layers.
    std::vector<Ptr<clips::mc_pkt>> e_mc_obrys;
    std::vector<Ptr<Edge>> e_linie_obrys;
    std::vector<Ptr<LengthLabel>> e_wymiary_obrys;
};

} // namespace app
