#pragma once

#include "platform/controls/control_look.h"

#include <QEvent>

class QGraphicsProxyWidget;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {

/// Editable text in a frame, with caret, selection and clipboard. It sends `change` after every edit by
/// the user, and never for setText().
class TextInput : public Box {
public:
    enum class Lines { One, Several };
    /// The on-screen keyboard to ask for.
    enum class Keyboard { Text, Number, Email };

    TextInput(QSizeF size, const ControlLook& look, Lines lines = Lines::One);
    ~TextInput() override;

    QString text() const;
    void setText(const QString& text);
    void selectAll();

    const TextFormat& format() const { return m_look.text; }
    void setFormat(const TextFormat& format);
    void setPadding(double padding);
    void setWidth(double width) override;
    void setHeight(double height) override;

    void setKeyboard(Keyboard keyboard);
    void setReadOnly(bool readOnly);
    /// A disabled input is dimmed and takes neither pointer nor focus.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // For inputs of one line. The limits hold for typing and pasting; setText() is free of them.

    /// Other characters are dropped. Empty accepts all.
    void setAcceptedCharacters(const QString& characters);
    /// 0 is no limit.
    void setMaxLength(int length);
    /// An edit that holds a character that is not accepted, or that passes the length, is refused whole
    /// rather than cut to what the input takes: where what is left would be another number, as a pasted
    /// "2,5" would be 25.
    void setWholeEditsOnly(bool whole);
    void setMasked(bool masked);

protected:
    void stageChanged() override;
    void paintOffStage(QPainter& painter) const override;
    /// Draws the focus ring, or takes it away.
    virtual void showFocus(bool focused);

private:
    class Filter;
    friend class Stage;

    QWidget& editor() const;
    void layOutEditor();
    void placeCaret();
    void edited();
    void focusChanged(bool focused);
    void pointerChanged(QEvent::Type type, QPointF stagePosition, Qt::KeyboardModifiers modifiers);

    ControlLook m_look;
    bool m_enabled = true;
    bool m_focused = false;
    std::unique_ptr<QGraphicsProxyWidget> m_proxy;
    // The proxy owns whichever of the two editors there is, and the line owns the filter.
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_area = nullptr;
    Filter* m_filter = nullptr;
};

} // namespace platform
