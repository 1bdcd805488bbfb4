#pragma once

#include "platform/base/events.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <optional>

namespace platform {

class Clip;
class Printout;

/// Writes clips onto pages of a PDF in memory, as vectors and real text. By default the pages are A4
/// portrait without margins, and one unit of a clip is one point, so a page is 595 by 842.
class PdfDocument {
public:
    explicit PdfDocument(const QString& title = {},
                         const QPageLayout& layout = {QPageSize(QPageSize::A4), QPageLayout::Portrait, {}});

    void addPage();
    /// Draws the layer onto the current page with its origin at that place.
    void addLayer(const Clip& layer, QPointF millimetres);
    /// Draws the layer, a sheet of that size in its own units, onto the current page as large as fits
    /// within the margins.
    void fitLayer(const Clip& layer, QSizeF sheet);
    QByteArray finish();

private:
    QBuffer m_buffer;
    QPdfWriter m_writer;
    QPainter m_painter;
};

/// Prints clips as pages, as vectors and real text. The pages are gathered into one document, which goes to
/// the printer only once it is complete, while the program goes on.
class PrintJob : public Object {
public:
    /// How long the print system has to take the whole document before the job counts as not printed.
    static constexpr int printSystemAnswersWithin = 30'000; // ms

    /// The sheet, in the clips' units, is scaled to fit the paper. The name is the job's in the print queue.
    PrintJob(QSizeF sheet, QString name);
    ~PrintJob() override;

    /// Shows the print dialog and tells whether the user accepted it.
    bool start();
    /// False when there is no printer to add the page for.
    bool addPage(const Clip& layer);
    /// Hands the document over and calls `sent` with false when the report was not printed: there was no
    /// page, the print system or the file did not take the whole document, or the print system did not
    /// answer in time, which gives the job up. Destroying the job gives it up too and calls nothing.
    void send(std::function<void(bool printed)> sent);
    /// The document has been handed over and no answer has come yet.
    bool sending() const { return bool(m_sent); }

private:
    void answered(bool printed);

    QSizeF m_sheet;
    QString m_name;
    std::unique_ptr<Printout> m_printer;
    std::optional<PdfDocument> m_document;
    bool m_hasPage = false;
    std::function<void(bool)> m_sent;
    int m_sendings = 0;
};

/// Writes the file beside its place and moves it there once it is complete, so that a failure, such as a
/// full disk, leaves what was there before. False on a failure.
bool saveWhole(const QString& path, const QByteArray& content);

} // namespace platform
