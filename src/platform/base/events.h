#pragma once

#include <QPointF>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

template <class T>
using Ptr = std::shared_ptr<T>;

class Dispatcher;

/// The types of the events that the platform sends. Pointer and gesture events bubble from their target
/// up to the stage, except roll-over and roll-out; all others stay with their target.
namespace event {
inline constexpr std::string_view press = "press";
inline constexpr std::string_view move = "move";
inline constexpr std::string_view release = "release";
inline constexpr std::string_view click = "click";
inline constexpr std::string_view rollOver = "roll_over";
inline constexpr std::string_view rollOut = "roll_out";
inline constexpr std::string_view wheel = "wheel";
inline constexpr std::string_view pinch = "pinch";
inline constexpr std::string_view swipe = "swipe";
inline constexpr std::string_view change = "change";    ///< From a control that the user has edited.
inline constexpr std::string_view keyDown = "key_down"; ///< From the stage.
inline constexpr std::string_view resize = "resize";    ///< From the stage and from a video.
inline constexpr std::string_view tick = "tick";        ///< From the clock, once a frame.
/// From the stage, when the user closes the window, which stays open while anyone listens for this.
inline constexpr std::string_view closeAsked = "close_asked";
} // namespace event

enum class Key { Other, Back };

/// What a listener is told. Beyond the type and the target, each event fills only its own members.
struct Event {
    std::string_view type;
    Dispatcher* target = nullptr;
    QPointF position;       ///< Of the pointer or the pinch's centre, in stage coordinates.
    bool cancelled = false; ///< A release that is no lifted finger: the press became a pinch, or was lost.
    double wheelDelta = 0;  ///< Positive towards the start of the content.
    double zoom = 1;        ///< Factor since the previous event of the same pinch.
    int swipeDirection = 0; ///< -1 to the left, +1 to the right.
    Key key = Key::Other;

    template <class T>
    bool from(const Ptr<T>& sender) const
    {
        return sender && target == sender.get();
    }
};

/// Something with a lifetime that listeners, timers and requests can be tied to. An object that is held
/// by shared handles is also kept alive while one of its callbacks runs.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Wraps a callback so that it does nothing once this object is gone.
    template <class Callback>
    auto guarded(Callback callback)
    {
        return [this, alive = std::weak_ptr(m_alive), callback = std::move(callback)](auto&&... arguments) {
            if (alive.expired())
                return;
            const auto keptAlive = weak_from_this().lock();
            callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    friend class Dispatcher;
    Ptr<bool> m_alive = std::make_shared<bool>();
};

/// An object that sends events to its listeners, at once and in the order in which they were added.
class Dispatcher : public Object {
public:
    /// Calls the handler for each event of the type, for as long as the owner lives. The handler is a
    /// member of the owner or a lambda, and may take the event. The same handler added twice fires once.
    template <class Owner, class Handler>
    void listen(std::string_view type, Owner* owner, Handler handler)
    {
        if (isListening(type, owner, handler))
            return;
        // By copy, and only what the handler's form uses: a lambda handler needs no owner.
        auto call = [=](const Event& event) {
            if constexpr (std::is_invocable_v<Handler, Owner*, const Event&>)
                std::invoke(handler, owner, event);
            else if constexpr (std::is_member_function_pointer_v<Handler>)
                std::invoke(handler, owner);
            else if constexpr (std::is_invocable_v<Handler, const Event&>)
                handler(event);
            else
                handler();
        };
        add(type, *owner, handler, owner->guarded(call));
    }

    /// Removes the owner's listeners of that type.
    void unlisten(std::string_view type, const Object* owner);

    /// Sends an event with this object as its target.
    void dispatch(std::string_view type);

    /// Hands an event to this object's own listeners and tells whether there was one.
    bool deliver(const Event& event);

private:
    struct Listener {
        std::string type;
        const Object* owner;
        std::weak_ptr<bool> alive;
        std::any handler;
        std::function<void(const Event&)> call;
    };

    template <class Handler>
    bool isListening(std::string_view type, const Object* owner, const Handler& handler) const
    {
        for (const auto& listener : m_listeners) {
            const auto* known = std::any_cast<Handler>(&listener->handler);
            if (!known || listener->owner != owner || listener->alive.expired() || listener->type != type)
                continue;
            // Every lambda expression has a type of its own; functions need comparing.
            if constexpr (!std::is_class_v<Handler>) {
                if (*known != handler)
                    continue;
            }
            return true;
        }
        return false;
    }

    void add(std::string_view type, Object& owner, std::any handler, std::function<void(const Event&)> call);
    void dropDeadListeners();

    std::vector<Ptr<Listener>> m_listeners;
};

} // namespace platform
