#pragma once

#include "platform/base/events.h"

#include <QSizeF>

#include <variant>

namespace platform {

/// Makes a clip take the pointer as a whole, show the hand cursor and send its clicks to the handler.
template <class AnyClip, class Owner, class Handler>
void makeButton(AnyClip& clip, Owner* owner, Handler handler)
{
    clip.setChildrenInteractive(false);
    clip.setButton(true);
    clip.listen(event::click, owner, handler);
}

/// The screen protocol: how every screen, editor, dialog and widget reports to its owner and is laid out
/// by it.
///
/// A report is a word in `event_str`, perhaps a payload in `event_obj`, and one event of the type that
/// the owner chose; the owner reads both inside its handler. `Base` is the drawn clip of the class, or
/// Dispatcher for a class that is never shown. `Payload` is a struct, or a variant of the structs that
/// the class's words carry.
template <class Base, class Payload = std::monostate>
class protokol_ekranu : public Base {
public:
    /// Always one of the class's word constants; empty outside a report.
    std::string_view event_str;
    /// Stays until the next word that carries one, unless it was handed over.
    Payload event_obj{};
    double szerokosc_sceny;
    double wysokosc_sceny;

    const std::string& event_name() const { return event_param; }

    /// Lays the object out for its current size.
    virtual void ustaw_scene() {}

    /// Gives the object its size and lays it out.
    void fitTo(double width, double height)
    {
        szerokosc_sceny = width;
        wysokosc_sceny = height;
        ustaw_scene();
    }

protected:
    /// The size holds until the owner gives one; the further arguments are the drawn clip's.
    template <class... Arguments>
    explicit protokol_ekranu(std::string_view eventType, QSizeF size = {1000, 600}, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), szerokosc_sceny(size.width()),
          wysokosc_sceny(size.height()), event_param(eventType)
    {
    }

    /// The one handler for the buttons' clicks and the children's reports.
    virtual void events(const Event& /*event*/) {}

    void zglos_event()
    {
        // The owner's handler may well drop this object.
        const auto keptAlive = this->weak_from_this().lock();
        this->dispatch(event_param);
        event_str = {};
    }

    void report(std::string_view word)
    {
        event_str = word;
        zglos_event();
    }

    void report(std::string_view word, Payload payload)
    {
        event_obj = std::move(payload);
        report(word);
    }

    /// As report(), for a payload that holds a photo: left in `event_obj`, it would keep that in memory.
    void handOver(std::string_view word, Payload payload)
    {
        const auto keptAlive = this->weak_from_this().lock();
        report(word, std::move(payload));
        event_obj = {};
    }

    /// Makes the clips buttons: each takes the pointer as a whole, and its clicks go to events().
    template <class... Handles>
    void przemianuj_na_link(const Handles&... clips)
    {
        (makeButton(*clips, this, &protokol_ekranu::events), ...);
    }

    /// Sends the source's events of that type to events().
    void listenTo(Dispatcher& source, std::string_view type)
    {
        source.listen(type, this, &protokol_ekranu::events);
    }

    /// Sends a child's reports to events().
    template <class Child>
    void listenTo(const Ptr<Child>& child)
    {
        listenTo(*child, child->event_name());
    }

    std::string event_param;
};

} // namespace platform
