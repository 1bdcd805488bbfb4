#pragma once

#include "support/app_driver.h"

#include <QPolygonF>
#include <QTemporaryDir>

namespace support {

/// The driver with the steps of a measurement on a photo. It starts at the form of a new wall, with the hint
/// pages switched off. Pixels are the photo's own.
class PhotoDriver : public AppDriver {
public:
    explicit PhotoDriver(const QString& variant = "bl_en", QSize window = {640, 1136});

    /// From the wall form to the choose screen, or to the wall's earlier measurement.
    void openTool(app::PhotoMode mode = app::PhotoMode::Marker);
    /// Writes a grey photo of that size to a file that lasts as long as the driver.
    QString photoFile(QSize size = {1280, 1920}) const;
    /// These lead from the choose screen, through the accept view, to the reference's corners.
    void choosePhoto(const QString& file);
    void chooseSamplePhoto();

    /// The clip that pans and zooms.
    static Ptr<Clip> photo() { return find("mc_zdjecie"); }
    static Place atPixel(QPointF pixel) { return photo()->toStage(pixel); }
    /// The pixel that a point of the reference or the outline marks.
    static QPointF pixelUnder(const Place& point) { return photo()->fromStage(point.position); }
    /// Where the finger must be for a dragged point to sit on the pixel, with the usual finger offset.
    Place belowPixel(QPointF pixel) const;

    /// Drags A, B, C and D onto the pixels.
    void placeCorners(const QPolygonF& pixels);
    /// Taps the pixels in turn, in the outline step.
    void addVertices(const QPolygonF& pixels);
    /// Likewise, and closes the outline.
    void drawOutline(const QPolygonF& pixels);
    /// Leads from the corners to the outline, and from there back to the wall form.
    void acceptStep() { tap("mc_in_scena_bt_akceptuj"); }

    /// The figure in the area box.
    static QString shownArea() { return text("txt_powierzchnia").section('\n', -1); }

private:
    QTemporaryDir m_folder;
};

} // namespace support
