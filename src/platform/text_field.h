#pragma once

#include "platform/clip.h"
#include "platform/text_format.h"

class QTextLayout;

namespace platform {

/// Text that is shown and not edited, plain or in our markup.
///
/// Until it is given a width the field is as wide as its text, and it grows away from the edge (or the
/// centre) that its format aligns to, so the position given to a right-aligned field before its text is
/// where the text ends. With a width the text wraps and aligns inside it. The height follows the text
/// unless one is set.
class TextField : public Clip {
public:
    explicit TextField(const TextFormat& format = {}, std::optional<double> width = {});
    ~TextField() override;

    /// What is shown, without markup; line breaks are '\n'.
    QString text() const;
    void setText(const QString& text);
    void setMarkup(const QString& markup);

    /// The format of everything that the markup does not set.
    const TextFormat& format() const { return m_format; }
    void setFormat(const TextFormat& format);
    void setColor(QColor color) { setFormat(m_format.colored(color)); }
    /// While set, all the text has the format's colour and weight, whatever the markup says.
    void setUniform(bool uniform);

    void setWidth(double width) override;
    /// Text below that height is cut off.
    void setHeight(double height) override;
    /// Whether a field with a width breaks its lines; it does unless told otherwise.
    void setWrapping(bool wrapping);
    /// Sets the text smaller, down to half its size, whenever it would not fit the limit.
    void shrinkToFit(QSizeF limit);

    QSizeF textSize() const { return m_textSize; }
    int lineCount() const;

protected:
    QRectF contentBounds() const override { return {{}, m_size}; }
    QRectF paintedBounds() const override;
    void paint(QPainter& painter) const override;

private:
    void setSource(const QString& source, bool isMarkup);
    void relayout();
    void layOutLines(double sizeFactor);
    void alignLines();
    double alignment() const;

    QString m_source;
    bool m_isMarkup = false;
    TextFormat m_format;
    std::optional<double> m_fixedWidth;
    std::optional<double> m_fixedHeight;
    std::optional<QSizeF> m_limit;
    bool m_wrapping = true;
    bool m_uniform = false;

    std::unique_ptr<QTextLayout> m_layout;
    QSizeF m_textSize{0, 0};
    QSizeF m_size{0, 0};
};

} // namespace platform
