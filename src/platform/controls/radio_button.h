#pragma once

#include "platform/controls/control_look.h"
#include "platform/text_field.h"

namespace platform {

/// The standard radio button: a mark with a caption. Selecting one clears the others of its group, and
/// a click selects it and sends `change`.
class RadioButton : public Clip {
public:
    /// Buttons that are given the same group exclude each other.
    struct Group {
        std::weak_ptr<Clip> selectedDot;
    };

    explicit RadioButton(const ControlLook& look, Ptr<Group> group = std::make_shared<Group>());

    void setCaption(const QString& caption);
    bool selected() const { return m_dot->visible(); }
    void select();

private:
    Ptr<Group> m_group;
    Ptr<Shape> m_dot;
    Ptr<TextField> m_caption;
};

} // namespace platform
