#include "platform/printing.h"

#include "platform/clip.h"
#include "platform/services.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double pointsPerInch = 72;
constexpr double millimetresPerInch = 25.4;
} // namespace

PrintJob::PrintJob(QSizeF sheet, QString name) : m_sheet(sheet), m_name(std::move(name)) {}

PrintJob::~PrintJob() = default;

bool PrintJob::start()
{
    m_printer = services().desktop->choosePrinter(m_name);
    return m_printer != nullptr;
}

bool PrintJob::addPage(const Clip& layer)
{
    if (!m_printer)
        return false;
    QPagedPaintDevice& device = m_printer->device();
    if (!(m_hasPage ? device.newPage() : m_painter.begin(&device)))
        return false;
    m_hasPage = true;
    const double scale = std::min(device.width() / m_sheet.width(), device.height() / m_sheet.height());
    m_painter.setTransform(QTransform::fromScale(scale, scale));
    layer.render(m_painter);
    return true;
}

bool PrintJob::send()
{
    // The printer hands the job over as the painter ends.
    const bool printed = m_painter.isActive() && m_painter.end() && m_printer->taken();
    m_printer.reset();
    return printed;
}

PdfDocument::PdfDocument(const QString& title) : m_writer(&m_buffer)
{
    m_buffer.open(QIODevice::WriteOnly);
    m_writer.setTitle(title);
    m_writer.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {}});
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

QByteArray PdfDocument::finish()
{
    // A PDF cannot be without pages.
    if (!m_painter.isActive())
        addPage();
    m_painter.end();
    return m_buffer.data();
}

} // namespace platform
