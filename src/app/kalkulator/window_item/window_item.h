#pragma once

#include "app/kalkulator/screen.h"
#include "clips/windows_clips.h"

namespace app {

namespace word {
inline constexpr std::string_view wybrano_usun = "wybrano_usun";
} // namespace word

/// What a row holds; it goes with both of the row's words.
struct WindowRowValues {
    int k = 0;
    window_rekord window;
};

/// A row of the windows-and-doors editor. It shows its area and reports wybrano_ok after every edit of one
/// of its inputs; the setters report nothing.
class window_item final : public protokol_ekranu<clips::WindowRowClip, WindowRowValues> {
public:
    explicit window_item(std::string_view eventType);

    /// The number in front of the row.
    void ustaw_lp(int number);
    /// Shows a fraction that a file of an earlier release holds as it is, so that the row's area is the one
    /// that the total and the wall count; 0 for what is not a finite number.
    void ustaw_ilosc(double quantity);
    void ustaw_szerokosc(double width);
    void ustaw_wysokosc(double height);
    /// Shows the opening's values again, after the editor refused an edit.
    void restore(const window_rekord& window);

    int k = 0; ///< The row's position in the editor's list.

private:
    void events(const Event& event) override;
    void take(double& field, platform::TextInput& input, double value);
    void typed(double& field, const platform::TextInput& input, double largest);
    void oblicz_powierzchnie();

    window_rekord m_window;
};

} // namespace app
