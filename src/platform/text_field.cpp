/*
 * Lays text out in lines with Qt's text layout, sizes the field around it and paints it. Each
 * setter stores its value and, if that changed, calls relayout, which builds the lines anew from
 * the source, shrinks them while they exceed the limit, sets the field's size and then aligns the
 * lines in it. Painting and the getters only read what the last relayout left. Without a layout
 * the text is empty, and the field is still one line high.
 */
#include "platform/text_field.h"

#include "platform/markup.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace platform {

namespace {

// Given to lines that do not wrap, so that they end only at the text's own line breaks.
constexpr double unlimitedWidth = 1e6;
constexpr double shrinkStep = 0.04;
constexpr double smallestSizeFactor = 0.5;

/// The format that sets a line's height: the largest among the runs that it touches.
const TextFormat& largestOnLine(const QTextLine& line, const std::vector<TextRun>& runs)
{
    // Runs count as half-open ranges of the joined text: with runs of 5 and 4 characters, a line
    // over characters 5 to 8 touches only the second. A line that no run touches takes the last
    // run's format, so the runs must not be empty.
    const TextFormat* largest = nullptr;
    qsizetype start = 0;
    for (const auto& run : runs) {
        const qsizetype end = start + run.text.size();
        const bool onLine = start < line.textStart() + line.textLength() && end > line.textStart();
        if (onLine && (!largest || run.format.size > largest->size))
            largest = &run.format;
        start = end;
    }
    return largest ? *largest : runs.back().format;
}

} // namespace

TextField::TextField(const TextFormat& format, std::optional<double> width)
    : m_format(format), m_fixedWidth(width)
{
    relayout();
}

// Defined here because the header only declares QTextLayout, which the unique_ptr needs complete
// to delete.
TextField::~TextField() = default;

QString TextField::text() const
{
    return m_layout ? m_layout->text().replace(QChar::LineSeparator, '\n') : QString();
}

void TextField::setText(const QString& text)
{
    setSource(text, false);
}

void TextField::setMarkup(const QString& markup)
{
    setSource(markup, true);
}

void TextField::setSource(const QString& source, bool isMarkup)
{
    if (source == m_source && isMarkup == m_isMarkup)
        return;
    m_source = source;
    m_isMarkup = isMarkup;
    relayout();
}

void TextField::setFormat(const TextFormat& format)
{
    if (std::exchange(m_format, format) != format)
        relayout();
}

void TextField::setUniform(bool uniform)
{
    if (std::exchange(m_uniform, uniform) != uniform)
        relayout();
}

// An infinite or NaN width is ignored and a negative one becomes 0. From then on relayout no
// longer moves the field.
void TextField::setWidth(double width)
{
    if (std::isfinite(width) && std::exchange(m_fixedWidth, std::max(0.0, width)) != width)
        relayout();
}

void TextField::setHeight(double height)
{
    if (std::isfinite(height) && std::exchange(m_fixedHeight, std::max(0.0, height)) != height)
        relayout();
}

void TextField::setWrapping(bool wrapping)
{
    if (std::exchange(m_wrapping, wrapping) != wrapping)
        relayout();
}

// The limit holds for later changes too: each relayout starts again at full size, so shorter text
// grows back.
void TextField::shrinkToFit(QSizeF limit)
{
    if (std::exchange(m_limit, limit) != limit)
        relayout();
}

int TextField::lineCount() const
{
    return m_layout ? m_layout->lineCount() : 1;
}

// The share of spare width that goes to the left of the text.
double TextField::alignment() const
{
    return m_format.align == Align::Left ? 0 : m_format.align == Align::Center ? 0.5 : 1;
}

void TextField::relayout()
{
    const auto overflows = [this] {
        return m_limit && (m_textSize.width() > m_limit->width() || m_textSize.height() > m_limit->height());
    };
    layOutLines(1);
    // The factors run from 0.96 to 0.52. If the text is still too large then, it stays at the last
    // size.
    for (double factor = 1 - shrinkStep; overflows() && factor >= smallestSizeFactor; factor -= shrinkStep)
        layOutLines(factor);

    // Read before the size is replaced, to keep the aligned edge still: at scale 1, a
    // right-aligned field growing from 40 to 100 moves left by 60, a centred one by 30.
    const double earlierWidth = m_size.width();
    m_size = {m_fixedWidth.value_or(m_textSize.width()), m_fixedHeight.value_or(m_textSize.height())};
    if (!m_fixedWidth)
        setX(x() - (m_size.width() - earlierWidth) * alignment() * scaleX());
    alignLines();
    contentChanged();
}

void TextField::layOutLines(double sizeFactor)
{
    auto runs = m_isMarkup ? parseMarkup(m_source, m_format) : std::vector<TextRun>{{m_source, m_format}};
    if (m_source.isEmpty() || runs.empty()) {
        m_layout.reset();
        m_textSize = {0, std::ceil(lineHeightOf(m_format))};
        return;
    }

    QString text;
    QList<QTextLayout::FormatRange> ranges;
    for (auto& run : runs) {
        run.format.size = qRound(run.format.size * sizeFactor);
        if (m_uniform)
            run.format = run.format.colored(m_format.color).weighted(m_format.weight);
        QTextCharFormat format;
        format.setFont(fontOf(run.format));
        format.setForeground(run.format.color);
        ranges.append({int(text.size()), int(run.text.size()), format});
        text += run.text;
    }

    const bool wraps = m_wrapping && m_fixedWidth;
    QTextOption option;
    option.setUseDesignMetrics(true);
    // A field that can shrink does so rather than break a word.
    option.setWrapMode(m_limit ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);

    // QTextLayout breaks lines at the separator, not at '\n'. One character replaces one, so the
    // ranges still match the text.
    m_layout =
        std::make_unique<QTextLayout>(text.replace('\n', QChar::LineSeparator), fontOf(runs[0].format));
    m_layout->setCacheEnabled(true);
    m_layout->setTextOption(option);
    m_layout->setFormats(ranges);
    m_layout->beginLayout();
    double width = 0;
    double top = 0;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(wraps ? *m_fixedWidth - 2 * m_format.margin : unlimitedWidth);
        // Capitals are centred in the line, so that a field centred on a button looks centred.
        const TextFormat& largest = largestOnLine(line, runs);
        const double height = lineHeightOf(largest);
        // With a height of 30 and capitals of 18 the baseline is at 24, which leaves 6 above and
        // below them.
        const double baseline = (height + QFontMetricsF(fontOf(largest)).capHeight()) / 2;
        line.setPosition({0, top + baseline - line.ascent()});
        top += height + m_format.leading;
        width = std::max(width, line.naturalTextWidth());
    }
    m_layout->endLayout();
    // Leading goes between lines only, so the last line's is taken off again.
    m_textSize = {width + 2 * m_format.margin, std::ceil(top - m_format.leading)};
}

void TextField::alignLines()
{
    for (int index = 0; m_layout && index < m_layout->lineCount(); ++index) {
        QTextLine line = m_layout->lineAt(index);
        // In a width of 200 with margins of 10, a line of 100 has a slack of 80 and starts at 50
        // when centred. An unwrapped line wider than the field has negative slack and overhangs.
        const double slack = m_size.width() - 2 * m_format.margin - line.naturalTextWidth();
        line.setPosition({m_format.margin + slack * alignment(), line.y()});
    }
}

QRectF TextField::paintedBounds() const
{
    if (!m_layout)
        return {};
    // Accents, descenders and italics reach beyond the lines.
    const double reach = std::min(m_textSize.height(), 100.0) / 4;
    const QRectF lines(QPointF((m_size.width() - m_textSize.width()) * alignment(), 0), m_textSize);
    return lines.adjusted(-reach, -reach, reach, reach);
}

void TextField::paint(QPainter& painter) const
{
    if (!m_layout)
        return;
    // Text that fits is not clipped, since its accents and descenders may reach outside the field.
    if (m_textSize.height() > m_size.height() || m_textSize.width() > m_size.width())
        painter.setClipRect(contentBounds(), Qt::IntersectClip);
    m_layout->draw(&painter, {});
}

} // namespace platform
