#pragma once

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace platform {

class Clip;

/// Prints clips as pages, as vectors and real text.
class PrintJob {
public:
    /// The sheet, in the clips' units, is scaled to fit the paper.
    explicit PrintJob(QSizeF sheet) : m_sheet(sheet) {}

    /// Shows the print dialog and tells whether the user accepted it.
    bool start();
    /// False when the page could not be added; the job goes on.
    bool addPage(const Clip& layer);
    void send();

private:
    QSizeF m_sheet;
    std::unique_ptr<QPagedPaintDevice> m_printer;
    QPainter m_painter;
    bool m_hasPage = false;
};

/// Writes clips onto A4 portrait pages, as vectors and real text. One unit of a clip is one point, so a
/// page is 595 by 842.
class PdfDocument {
public:
    explicit PdfDocument(const QString& title = {});

    void addPage();
    /// Draws the layer onto the current page with its origin at that place.
    void addLayer(const Clip& layer, QPointF millimetres);
    QByteArray finish();

private:
    QBuffer m_buffer;
    QPdfWriter m_writer;
    QPainter m_painter;
};

} // namespace platform
