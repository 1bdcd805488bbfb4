/*
 * Works the photo tools of the wall form through taps and drags: choosing a photo, placing its
 * four corners and tapping out an outline. The constructor leaves the form open, ready for
 * openTool().
 */
#include "support/photo_driver.h"

namespace support {

PhotoDriver::PhotoDriver(const QString& variant, QSize window) : AppDriver(variant, window)
{
    stores->write("hints", {{"pokazuj_hints", false}, {"bylo_pokazuj_hints", true}});
    openWallForm();
}

void PhotoDriver::openTool(app::PhotoMode mode)
{
    tap(mode == app::PhotoMode::Marker ? "bt_area_img" : "bt_area_img_simple");
}

QString PhotoDriver::photoFile(QSize size) const
{
    // The size names the file, such as "800x600.jpg", so a second call with the same size
    // overwrites it.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QString file = m_folder.filePath(QString("%1x%2.jpg").arg(size.width()).arg(size.height()));
    if (!image.save(file))
        throw std::runtime_error("Cannot write " + file.toStdString());
    return file;
}

void PhotoDriver::choosePhoto(const QString& file)
{
    desktop->hasPhotoLibrary = true;
    desktop->fileToChoose = file;
    tap("bt_galeria");
    if (!await([] { return shows("kalkulator_img_akceptacja"); }))
        throw std::runtime_error("The photo did not load: " + file.toStdString());
    tap("kalkulator_img_akceptacja/bt_ok");
}

void PhotoDriver::chooseSamplePhoto()
{
    desktop->hasPhotoLibrary = false;
    tap("bt_galeria");
    tap("alert/bt_ok");
    tap("kalkulator_img_akceptacja/bt_ok");
}

Place PhotoDriver::belowPixel(QPointF pixel) const
{
    // The offset grows with the shell: at a scaleY() of 1.5 the place lies 90 below the pixel.
    constexpr double fingerOffset = 60;
    return atPixel(pixel).position + QPointF(0, fingerOffset * shell->scaleY());
}

void PhotoDriver::placeCorners(const QPolygonF& pixels)
{
    // Corners 0 to 3 are the handles A to D, so the polygon needs at least four points, in that
    // order.
    for (char corner = 0; corner < 4; ++corner)
        drag(std::string("mc_punkty_sterujace/") + char('A' + corner), belowPixel(pixels[corner]), 2);
}

void PhotoDriver::addVertices(const QPolygonF& pixels)
{
    for (const QPointF& pixel : pixels)
        tap(atPixel(pixel));
}

void PhotoDriver::drawOutline(const QPolygonF& pixels)
{
    addVertices(pixels);
    tap("vertex#0");
}

} // namespace support
