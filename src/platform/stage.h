#pragma once

#include "platform/clip.h"

class QWidget;

namespace platform {

class TextInput;

/// The root of the display tree and the window that shows it. One unit is one pixel of the window,
/// counted from its top-left corner; scaling is left to the content.
///
/// The stage hears every pointer event last, and every release even when it happens outside the window.
/// It sends `resize`, `keyDown` and `closeAsked`. There is one stage at a time.
class Stage final : public Clip {
public:
    Stage();
    ~Stage() override;

    void setTitle(const QString& title);
    /// The path of an SVG file below assets/. The window takes it once its first frame is painted, since that
    /// frame does not show it.
    void setIcon(const QString& path);
    /// Opens the window at that size.
    void open(QSize size);
    /// The largest size of the same proportions, up to the given one, that the screen has room for.
    static QSize fittedToScreen(QSize size);

    QSize windowSize() const;
    QWidget& window() const;
    QPointF pointerPosition() const;

    /// Pinches and swipes are recognised only after this.
    void enableGestures();

    /// The input that takes the keys, or null.
    TextInput* focus() const;
    /// Null, or an input that is not showing, leaves no input with the focus.
    void setFocus(TextInput* input);

private:
    class Window;
    std::unique_ptr<Window> m_window;
};

Stage& stage();

} // namespace platform
