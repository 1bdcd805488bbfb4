#pragma once

#include "platform/stage.h"
#include "support/core/fresh_state.h"
#include "support/doubles.h"

#include <QEvent>
#include <QRegion>
#include <QStringList>

namespace support {

using platform::Clip;
using platform::Ptr;

/// Where to point: a position on the stage, the middle of a clip, or the middle of the clip at a path.
///
/// A path is names joined by "/", each of a clip that shows somewhere below the one before it:
/// "confirm/bt_tak". Of several matches the first is taken, or the n-th from 0 with "name#n".
struct Place {
    Place(double x, double y) : position(x, y) {}
    Place(QPointF position) : position(position) {}
    Place(const char* path);
    Place(const std::string& path) : Place(path.c_str()) {}
    Place(const Clip& clip) : position(clip.toStage(clip.extent().center())) {}
    template <class T>
    Place(const Ptr<T>& clip) : Place(*clip)
    {
    }

    QPointF position;
};

/// An offscreen window with a stage and doubles for the services, worked as a user would: every action is
/// real Qt input, found by real hit-testing. Distances are window pixels. It can own listeners.
class Driver : public platform::Object {
public:
    explicit Driver(QSize window = {640, 1136});
    ~Driver() override;

    const Ptr<ManualClock> clock = std::make_shared<ManualClock>();
    const Ptr<MemoryStores> stores = std::make_shared<MemoryStores>();
    const Ptr<ScriptedDesktop> desktop = std::make_shared<ScriptedDesktop>();
    const Ptr<FakeCameras> cameras = std::make_shared<FakeCameras>();
    const platform::Services services{clock, stores, desktop, cameras};
    const Ptr<platform::Stage> stage = std::make_shared<platform::Stage>();

    // Time
    void frames(int count = 1) const { clock->advanceFrames(count); }
    void wait(int milliseconds) const { clock->advance(milliseconds); }
    /// Runs Qt's event loop until work in the background (a request, a photo) has made the condition
    /// true. It gives up after half a minute and says so.
    [[nodiscard]] static bool await(const std::function<bool()>& condition);

    // The mouse. Only drag() and swipe() let frames pass.
    void press(const Place& place);
    void moveTo(const Place& place);
    void release();
    void tap(const Place& place);
    /// One frame to a step, and one more at the end before the release.
    void drag(const Place& from, const Place& to, int steps = 5);
    void swipe(const Place& place, int direction);
    /// Positive notches turn away from the user.
    void wheel(const Place& place, int notches, Qt::KeyboardModifiers modifiers = {}) const;

    // Fingers
    void touchTap(const Place& place) const;
    /// A frame passes before the second finger comes down. The first lands 40 to the left of the centre.
    void pinch(const Place& centre, double factor) const;

    // Keys
    void type(const QString& text) const;
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;
    void back() const { key(Qt::Key_Escape); }
    /// Taps an input and types over what it holds.
    void fill(const Place& input, const QString& text);

    void resize(QSize window) const;

    // What is shown
    static bool shows(std::string_view path) { return lookUp(path) != nullptr; }
    /// Throws, which fails the test, when nothing of that class shows at the path.
    template <class T = Clip>
    static Ptr<T> find(std::string_view path)
    {
        auto found = std::dynamic_pointer_cast<T>(lookUp(path));
        if (!found)
            throw std::runtime_error("No such clip shows: " + std::string(path));
        return found;
    }
    /// The texts of the fields and inputs that show in the clip, bottom to top, covered or not.
    static QStringList texts(std::string_view path = {});
    /// Those texts, one to a line.
    static QString text(std::string_view path) { return texts(path).join('\n'); }
    /// Paints what has changed since the last call, as the event loop would, and tells what that was.
    QRegion repainted() const;
    QImage screenshot() const;
    void saveScreenshot(const QString& file) const;

private:
    static Ptr<Clip> lookUp(std::string_view path);
    QWidget& surface() const;
    void sendMouse(QEvent::Type type) const;

    QPointF m_mouse;
    bool m_mouseDown = false;
};

} // namespace support
