#include "platform/printing.h"

#include "platform/clip.h"
#include "platform/services.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double pointsPerInch = 72;
constexpr double millimetresPerInch = 25.4;
} // namespace

bool PrintJob::start()
{
    m_printer = services().desktop->choosePrinter();
    return m_printer != nullptr;
}

bool PrintJob::addPage(const Clip& layer)
{
    if (!m_printer || !(m_hasPage ? m_printer->newPage() : m_painter.begin(m_printer.get())))
        return false;
    m_hasPage = true;
    const double scale =
        std::min(m_printer->width() / m_sheet.width(), m_printer->height() / m_sheet.height());
    m_painter.setTransform(QTransform::fromScale(scale, scale));
    layer.render(m_painter);
    return true;
}

void PrintJob::send()
{
    if (m_painter.isActive())
        m_painter.end();
    m_printer.reset();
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
