#include "platform/printing.h"

#include "platform/clip.h"
#include "platform/services.h"

#include <QSaveFile>

#include <algorithm>

namespace platform {

namespace {
constexpr double pointsPerInch = 72;
constexpr double millimetresPerInch = 25.4;
} // namespace

PdfDocument::PdfDocument(const QString& title, const QPageLayout& layout) : m_writer(&m_buffer)
{
    m_buffer.open(QIODevice::WriteOnly);
    m_writer.setTitle(title);
    m_writer.setPageLayout(layout);
}

void PdfDocument::addPage()
{
    if (m_painter.isActive())
        m_writer.newPage();
    else
        m_painter.begin(&m_writer);
}

void PdfDocument::addLayer(const Clip& layer, QPointF millimetres)
{
    const QPointF origin = millimetres * m_writer.resolution() / millimetresPerInch;
    const double scale = m_writer.resolution() / pointsPerInch;
    m_painter.setTransform(QTransform::fromTranslate(origin.x(), origin.y()).scale(scale, scale));
    layer.render(m_painter);
}

void PdfDocument::fitLayer(const Clip& layer, QSizeF sheet)
{
    const double scale = std::min(m_writer.width() / sheet.width(), m_writer.height() / sheet.height());
    m_painter.setTransform(QTransform::fromScale(scale, scale));
    layer.render(m_painter);
}

QByteArray PdfDocument::finish()
{
    // A PDF cannot be without pages.
    if (!m_painter.isActive())
        addPage();
    m_painter.end();
    return m_buffer.data();
}

PrintJob::PrintJob(QSizeF sheet, QString name) : m_sheet(sheet), m_name(std::move(name)) {}

PrintJob::~PrintJob() = default;

bool PrintJob::start()
{
    m_printer = services().desktop->choosePrinter(m_name);
    if (m_printer)
        m_document.emplace(m_name, m_printer->pageLayout());
    return m_printer != nullptr;
}

bool PrintJob::addPage(const Clip& layer)
{
    if (!m_printer)
        return false;
    m_document->addPage();
    m_document->fitLayer(layer, m_sheet);
    m_hasPage = true;
    return true;
}

void PrintJob::send(std::function<void(bool printed)> sent)
{
    if (!m_hasPage) {
        m_printer.reset();
        m_document.reset();
        sent(false);
        return;
    }
    m_sent = std::move(sent);
    // A wait of an earlier document of this job must not cut this one short.
    after(printSystemAnswersWithin, this, [this, sending = ++m_sendings] {
        if (sending != m_sendings || !m_sent)
            return;
        qWarning("The print system did not take the job within %d s", printSystemAnswersWithin / 1000);
        answered(false);
    });
    m_printer->deliver(m_document->finish(), guarded([this](bool taken) { answered(taken); }));
}

void PrintJob::answered(bool printed)
{
    if (!m_sent)
        return;
    const auto sent = std::move(m_sent);
    m_sent = nullptr;
    // Without an answer, this gives the job up.
    m_printer.reset();
    m_document.reset();
    m_hasPage = false;
    sent(printed);
}

bool saveWhole(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        qWarning("Could not write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace platform
