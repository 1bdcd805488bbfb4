#pragma once

#include "clips/parts/parts.h"

/// What the photo tool draws on the photo. Each clip's origin is the place that it marks.
namespace clips {

/// A point that can be dragged: a corner of the reference with its letter, or a vertex of the outline.
class mc_pkt : public Shape {
public:
    enum class Kind { Corner = 1, Vertex = 2 };

    mc_pkt(Kind kind, std::size_t index, const QString& letter = {});

    const Kind typ;
    const std::size_t i; ///< Among the reference's points or the outline's vertices.
    const Ptr<TextField> txt;
};

/// A word on a dark pill. The pointer passes through it, to the edge or the photo beneath.
class PhotoLabel : public Clip {
public:
    explicit PhotoLabel(const QString& text = {});

    void setText(const QString& text);

    const Ptr<Box> mc_tlo;
    const Ptr<TextField> txt;
};

/// The letter on the reference's height or width.
using mc_pkt_wymiar = PhotoLabel;
/// The length of an edge.
using kalkulator_img_mc_wymiar = PhotoLabel;

} // namespace clips
