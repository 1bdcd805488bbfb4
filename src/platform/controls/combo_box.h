#pragma once

#include "platform/controls/push_button.h"

namespace platform {

/// The standard combo box. A click opens its items above everything else on the stage, below the box where
/// there is room, and picking another item sends `change`.
class ComboBox : public PushButton {
public:
    ComboBox(QSizeF size, const ControlLook& look);

    /// The first item added is the selected one.
    void addItem(int data, const QString& label);
    void removeAll();

    /// -1 without items.
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    /// 0 without items.
    int selectedData() const;

    void setPadding(double padding);
    double rowHeight() const { return m_rowHeight; }
    void setRows(double height, const TextFormat& format);

protected:
    void resized() override;
    void stageChanged() override;

private:
    struct Item {
        int data;
        QString label;
    };

    QPointF listPosition(double listHeight) const;
    void openList();
    void closeList();

    ControlLook m_rowLook;
    double m_rowHeight;
    std::vector<Item> m_items;
    int m_selected = -1;
    Ptr<Shape> m_arrow;
    Ptr<Box> m_overlay;
};

} // namespace platform
