/*
 * Keeps the live choice, the stored one and the frame on show in step: a swipe or a click ends in
 * choose(), which sets the live value and has it drawn and stored.
 */
#include "app/kalkulator/hints/hints_switch.h"

#include "app/config.h"
#include "app/kalkulator/screen.h"

namespace app {

namespace {
constexpr auto storeName = "hints";
constexpr auto choiceKey = "pokazuj_hints";
// Written with the choice, so that a store without one is told from a stored false and leaves the
// live value as it was.
constexpr auto hasChoiceKey = "bylo_pokazuj_hints";
} // namespace

hints_switch::hints_switch()
{
    const QVariantMap stored = platform::services().stores->read(storeName);
    if (stored.value(hasChoiceKey).toBool())
        data.pokazuj_hints = stored.value(choiceKey).toBool();

    setChildrenInteractive(false);
    if (config.is_ipad)
        listen(event::swipe, this, &hints_switch::swiped);
    if (config.is_desktop)
        platform::makeButton(*this, this, [this] { choose(!data.pokazuj_hints); });

    setCaption(lang.sciany[23]); // Show hints
    ustaw_pozycje_bt_hints();
}

void hints_switch::ustaw_pozycje_bt_hints()
{
    setFrame(data.pokazuj_hints ? onFrame : offFrame);
    platform::services().stores->write(storeName, {{choiceKey, data.pokazuj_hints}, {hasChoiceKey, true}});
}

void hints_switch::swiped(const Event& swipe)
{
    // Direction 0 keeps the present choice, above 0 turns hints on and below 0 turns them off.
    choose(swipe.swipeDirection == 0 ? data.pokazuj_hints : swipe.swipeDirection > 0);
}

void hints_switch::choose(bool showHints)
{
    data.pokazuj_hints = showHints;
    ustaw_pozycje_bt_hints();
}

} // namespace app
