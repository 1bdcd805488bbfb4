#pragma once

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace platform {

class Clip;
class Printout;

/// Prints clips as pages, as vectors and real text.
class PrintJob {
public:
    /// The sheet, in the clips' units, is scaled to fit the paper. The name is the job's in the print queue.
    PrintJob(QSizeF sheet, QString name);
    PrintJob(const PrintJob&) = delete;
    ~PrintJob();

    /// Shows the print dialog and tells whether the user accepted it.
    bool start();
    /// False when the page could not be added; the job goes on.
    bool addPage(const Clip& layer);
    /// False when the report was not printed: no page reached the printer, or the print system did not
    /// take the job.
    bool send();

private:
    QSizeF m_sheet;
    QString m_name;
    std::unique_ptr<Printout> m_printer;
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
