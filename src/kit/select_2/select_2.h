#pragma once

#include "clips/kit/drop_down_clips.h"
#include "kit/metody.h"

#include <QVariant>

#include <span>

namespace kit {

class scroll;

/// The drop-down field for touch. A tap opens its entries as a list over a dimmed screen, in a layer
/// that all such fields share; picking one sends a plain `change`.
class select_2 final : public protokol_ekranu<clips::DropDownClip> {
public:
    /// The layer in which lists open, which the shell creates and holds.
    static inline std::weak_ptr<Clip> mc;
    /// Every field there is, for the shell to lay out.
    static inline std::vector<select_2*> mc_arr;
    /// The size of the stage, shared by all fields.
    static inline double szerokosc_sceny = 100;
    static inline double wysokosc_sceny = 100;

    select_2();
    ~select_2() override;

    void setWidth(double width) override;
    void setHeight(double height) override;

    /// An entry with blokuj_wybor has no row in the list.
    void addItem(const QVariant& data, const QString& label, bool blokuj_wybor = false);
    /// Also clears the subject.
    void removeAll();
    /// The header of the open list, which has none without it.
    void setSubject(const QString& subject) { m_subject = subject; }

    // While the field is disabled these answer 0 or nothing. Selecting what is not there selects entry 0.
    int selectedIndex() const { return m_disabled ? 0 : m_selected; }
    void setSelectedIndex(int index);
    QVariant selectedData() const;
    void setSelectedData(const QVariant& data);
    QString selectedLabel() const;

    bool disabled() const { return m_disabled; }
    void setDisabled(bool disabled);
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    void setAlign(platform::Align align);
    /// The closed field's label, apart from the selection.
    QString text() const { return txt->text(); }
    void setText(const QString& text) { txt->setText(text); }

    /// Closes whichever field's list is open.
    static void zamknij_rozwiniecie();
    void ustaw_scene() override;

private:
    struct Entry {
        QVariant data;
        QString label;
        bool blokuj_wybor;
    };

    void events(const Event& event) override;
    void open();
    void fillList();
    void pick(int index);
    void markSelectedRow();
    void refreshLabel();
    std::span<const Ptr<clips::mc_select_item_2>> currentRows() const;

    std::vector<Entry> m_entries;
    int m_selected = 0;
    QString m_subject;
    bool m_disabled = false;
    bool m_locked = false;

    // Made on first need and kept.
    std::vector<Ptr<clips::mc_select_item_2>> m_rows;
    Ptr<clips::mc_select_subject> m_header;
    Ptr<clips::Backdrop> m_backdrop;
    Ptr<scroll> m_list;
};

} // namespace kit
