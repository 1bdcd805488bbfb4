#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// The magnifier's disc, centred on its origin: the middle of a square capture, enlarged, under a
/// cross-hair.
class MagnifierClip : public Clip {
public:
    /// The capture is as many pixels across as the disc is units.
    explicit MagnifierClip(int diameter);

    const Ptr<Shape> shadow = add<Shape>("shadow");
    const Ptr<platform::Bitmap> capture;
    const Ptr<Shape> mc_maska = add<Shape>("mc_maska");
    const Ptr<Shape> crossHair = add<Shape>("cross_hair");
};

} // namespace clips
