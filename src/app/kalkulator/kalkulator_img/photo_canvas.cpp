/*
 * Draws the reference frame and the outline over a photo from points given in photo pixels. A
 * caller that changes the photo's scale must have the overlays and all points placed again,
 * because their positions are stored already multiplied by the zoom. Clips for vertices, edges and
 * labels are pooled, and a clip's place in its pool is the index of its vertex or edge. Edges
 * remember the line they last drew and labels the ends they last measured, so unchanged ones are
 * left alone.
 */
#include "app/kalkulator/kalkulator_img/photo_canvas.h"

namespace app {

using clips::mc_pkt;
using namespace reference;

namespace {

constexpr double obrys_grubosc = 4;
constexpr double obrys_tlo_grubosc = 20; // The unseen line that takes the clicks on an edge.

/// Leaves the pool's first clips in the layer, that many, and touches none that is there already.
/// `addNew` makes the clip for an index that the pool lacks, inside the layer.
template <class T, class AddNew>
void showFirst(std::size_t wanted, std::vector<Ptr<T>>& pool, Clip& layer, AddNew addNew)
{
    // This relies on the layer holding the pool's first clips in order, so that its last child has
    // the highest index. With 5 clips in the pool and 3 in the layer, a wish for 6 brings back
    // clips 3 and 4 and makes a new one for index 5.
    while (layer.children().size() > wanted)
        layer.removeChild(*layer.children().back());
    for (std::size_t index = layer.children().size(); index < wanted; ++index) {
        if (index < pool.size())
            layer.addChild(pool[index]);
        else
            pool.push_back(addNew(index));
    }
}

} // namespace

PhotoCanvas::PhotoCanvas(LengthText lengthText) : m_lengthText(std::move(lengthText))
{
    m_referenceLine->setInteractive(false);
    // The letters come first, so that they never hide a corner.
    for (const auto& [index, letter] : {std::pair{H, "H"}, {W, "W"}})
        e_mc_punkty[index] = mc_punkty_sterujace->add<clips::mc_pkt_wymiar>(letter, {}, letter);
    for (const auto& [index, letter] : {std::pair{A, "A"}, {B, "B"}, {C, "C"}, {D, "D"}})
        e_mc_punkty[index] =
            mc_punkty_sterujace->add<mc_pkt>(letter, {}, mc_pkt::Kind::Corner, index, letter);
    showSideLetters(false);
}

QPointF PhotoCanvas::zoomed(QPointF pixel) const
{
    return {pixel.x() * mc_zdjecie->scaleX(), pixel.y() * mc_zdjecie->scaleY()};
}

void PhotoCanvas::ustaw_pozycje_zdjecia(QPointF position)
{
    for (const auto& layer : children())
        layer->setPosition(position);
    // With the photo's position and scale, coordinates inside this layer are photo pixels.
    scena_przestrzen_3d->setScale(mc_zdjecie->scaleX(), mc_zdjecie->scaleY());
}

void PhotoCanvas::ustaw_punkty_znacznika(const Points& points)
{
    for (const Point corner : {A, B, C, D})
        e_mc_punkty[corner]->setPosition(zoomed(pixelOf(points[corner])));
    placeSideLetters();
    ustaw_linie_znacznika();
}

void PhotoCanvas::placeSideLetters()
{
    e_mc_punkty[H]->setPosition((e_mc_punkty[A]->position() + e_mc_punkty[B]->position()) / 2);
    e_mc_punkty[W]->setPosition((e_mc_punkty[B]->position() + e_mc_punkty[C]->position()) / 2);
}

void PhotoCanvas::ustaw_linie_znacznika()
{
    QPolygonF frame;
    for (const Point corner : {A, B, C, D, A})
        frame.append(e_mc_punkty[corner]->position());
    m_referenceLine->clear();
    m_referenceLine->drawLine(frame, clips::theme::measuringRed, obrys_grubosc);
}

void PhotoCanvas::showSideLetters(bool shown)
{
    e_mc_punkty[H]->setVisible(shown);
    e_mc_punkty[W]->setVisible(shown);
}

void PhotoCanvas::wyswietl_punkty_obrysu(const Points& vertices)
{
    showFirst(vertices.size(), e_mc_obrys, *scena_punkty_obrysu, [this](std::size_t index) {
        return scena_punkty_obrysu->add<mc_pkt>("vertex", {}, mc_pkt::Kind::Vertex, index);
    });
    for (std::size_t index = 0; index < vertices.size(); ++index)
        e_mc_obrys[index]->setPosition(zoomed(pixelOf(vertices[index])));
}

void PhotoCanvas::wyswietl_linie_obrysu(const Points& vertices, bool closed, bool force)
{
    // Four vertices make 3 edges while open and 4 once closed. The empty outline is caught first,
    // because 0 - 1 would wrap round to a huge unsigned number.
    const std::size_t edges = closed || vertices.empty() ? vertices.size() : vertices.size() - 1;
    showFirst(edges, e_linie_obrys, *m_edgeLayer, [this](std::size_t index) {
        auto edge = m_edgeLayer->add<Edge>("edge");
        edge->i = index;
        return edge;
    });
    showFirst(edges, e_wymiary_obrys, *m_labelLayer,
              [this](std::size_t) { return m_labelLayer->add<LengthLabel>("length"); });
    // This covers the whole pool, since a label waiting outside the layer would otherwise come
    // back with a length from an older reference.
    if (force) {
        for (const auto& label : e_wymiary_obrys)
            label->measured.reset();
    }
    for (std::size_t index = 0; index < edges; ++index)
        placeEdge(index, {pixelOf(vertices[index]), pixelOf(vertices[(index + 1) % vertices.size()])});
}

void PhotoCanvas::placeEdge(std::size_t index, const QLineF& ends)
{
    const QLineF line(zoomed(ends.p1()), zoomed(ends.p2()));
    // The edge is compared in zoomed coordinates, so a zoom redraws it; the label below is
    // compared in photo pixels, so a zoom only moves it. An empty optional differs from any line,
    // which makes the first call draw.
    if (Edge& edge = *e_linie_obrys[index]; std::exchange(edge.drawn, line) != line) {
        const QPolygonF points({line.p1(), line.p2()});
        edge.clear();
        edge.drawLine(points, clips::theme::clear, obrys_tlo_grubosc);
        edge.drawLine(points, clips::theme::measuringRed, obrys_grubosc);
    }
    LengthLabel& label = *e_wymiary_obrys[index];
    label.setPosition(line.center());
    if (std::exchange(label.measured, ends) != ends)
        label.setText(m_lengthText(ends));
}

} // namespace app
