#pragma once

#include "app/kalkulator/sciana_item/wall_requests.h"
#include "app/kalkulator/screen.h"
#include "clips/expression_clips.h"

namespace app {

/// The expression editor: a wall's gross area written as arithmetic, with its value shown while it is
/// typed. OK is never refused; an expression that is not valid answers 0.
class wyrazenie final : public protokol_ekranu<clips::ExpressionClip, WallExpression> {
public:
    explicit wyrazenie(std::string_view eventType);

    void ustaw_wartosc_k(int wall) { k = wall; }
    void ustaw_wartosc_wyrazenia(const QString& expression);
    /// Takes the keyboard focus a moment later, so it may be called before the editor is on the stage.
    void ustaw_focus();
    void ustaw_focus_in();
    void ustaw_scene() override;

private:
    void events(const Event& event) override;
    void evaluate(const QString& expression);

    int k = 0;
    QString wyrazenie_str;
    double wyrazenie_w = 0;
};

} // namespace app
