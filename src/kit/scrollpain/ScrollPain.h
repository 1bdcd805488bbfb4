#pragma once

#include "clips/parts/theme.h"
#include "platform/controls/scroll_pane.h"

namespace kit {

/// The kit's scroll pane: the standard one in the theme's look. It may leave the stage in the middle of a
/// drag; it then stands still, and the release ends the drag as ever.
class ScrollPain final : public platform::ScrollPane {
public:
    explicit ScrollPain(QSizeF size = {100, 100}) : ScrollPane(size, clips::theme::pane) {}

    void source(const platform::Ptr<Clip>& content) { setContent(content); }
    void scrollDrag(bool enabled) { setDragScrolling(enabled); }
    void refreshPane() { refresh(); }
    double verticalScrollPosition() const { return scrollPosition().y(); }
    void setVerticalScrollPosition(double y) { setScrollPosition({scrollPosition().x(), y}); }
};

} // namespace kit
