/*
 * Keeps a dispatcher's listeners and calls them. A listener is dead once its `alive` has expired,
 * because the owner is gone or because unlisten() reset it. The entries are shared with the copy
 * that deliver() walks through, so a listener removed by an earlier handler is no longer called in
 * that same delivery, while one added meanwhile waits for the next event.
 */
#include "platform/base/events.h"

namespace platform {

void Dispatcher::unlisten(std::string_view type, const Object* owner)
{
    for (const auto& listener : m_listeners) {
        if (listener->owner == owner && listener->type == type)
            listener->alive.reset();
    }
    dropDeadListeners();
}

void Dispatcher::dispatch(std::string_view type)
{
    deliver({.type = type, .target = this});
}

bool Dispatcher::deliver(const Event& event)
{
    // A handler may drop the last handle to this object.
    const auto keptAlive = weak_from_this().lock();
    // A copy, because handlers add and remove listeners.
    const auto listeners = m_listeners;
    bool heard = false;
    for (const auto& listener : listeners) {
        if (listener->type == event.type && !listener->alive.expired()) {
            listener->call(event);
            heard = true;
        }
    }
    return heard;
}

void Dispatcher::add(std::string_view type, Object& owner, std::any handler,
                     std::function<void(const Event&)> call)
{
    dropDeadListeners();
    m_listeners.push_back(std::make_shared<Listener>(
        Listener{std::string(type), &owner, owner.m_alive, std::move(handler), std::move(call)}));
}

void Dispatcher::dropDeadListeners()
{
    std::erase_if(m_listeners, [](const auto& listener) { return listener->alive.expired(); });
}

} // namespace platform
