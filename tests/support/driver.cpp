/*
 * Plays the user of a window: finds clips by path in the stage's tree, turns their places into
 * mouse, wheel, touch and key events, and reads back what shows. The mouse's position and button
 * last from call to call, so a gesture is a chain of press(), moveTo() and release(). Gestures
 * that need time step the manual clock through frames(), while resizing and painting depend on
 * Qt's own event loop.
 */
#include "support/driver.h"

#include "platform/controls/text_input.h"
#include "platform/text_field.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>

namespace support {

namespace {

// Depth first, a parent before its children. A hidden clip takes all below it out of the search. A
// match does not end the descent, so a clip of the same name inside it is the next one that
// "name#n" counts.
void collectNamed(Clip& clip, const std::string& name, std::vector<Clip*>& found)
{
    for (const auto& child : clip.children()) {
        if (!child->visible())
            continue;
        if (child->name() == name)
            found.push_back(child.get());
        collectNamed(*child, name, found);
    }
}

// Unlike collectNamed(), this looks at the given clip too, so a path straight to a field yields
// its text.
void collectTexts(const Clip& clip, QStringList& texts)
{
    if (!clip.visible())
        return;
    if (const auto* field = dynamic_cast<const platform::TextField*>(&clip))
        texts.append(field->text());
    else if (const auto* input = dynamic_cast<const platform::TextInput*>(&clip))
        texts.append(input->text());
    for (const auto& child : clip.children())
        collectTexts(*child, texts);
}

QPointingDevice* touchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

} // namespace

// find() throws rather than return null, so there is a clip to dereference.
Place::Place(const char* path) : Place(*Driver::find(path)) {}

Driver::Driver(QSize window)
{
    stage->open(window);
    stage->window().activateWindow();
    QApplication::processEvents();
}

Driver::~Driver()
{
    // The shared state may hold clips, which must not outlast the stage.
    resetAppState();
}

bool Driver::await(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 30'000);
}

QWidget& Driver::surface() const
{
    return *static_cast<QAbstractScrollArea&>(stage->window()).viewport();
}

void Driver::sendMouse(QEvent::Type type) const
{
    // A move names no button of its own; what is held comes from m_mouseDown. Callers must set
    // that flag before sending: a press then reports the left button as held, a release reports
    // none.
    QMouseEvent event(type, m_mouse, surface().mapToGlobal(m_mouse),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      m_mouseDown ? Qt::LeftButton : Qt::NoButton, {});
    QApplication::sendEvent(&surface(), &event);
}

void Driver::press(const Place& place)
{
    // The press must follow a move, so that it falls where the mouse already is.
    moveTo(place);
    m_mouseDown = true;
    sendMouse(QEvent::MouseButtonPress);
}

void Driver::moveTo(const Place& place)
{
    // Kept for release(), which takes no place and lets go where the last move ended.
    m_mouse = place.position;
    sendMouse(QEvent::MouseMove);
}

void Driver::release()
{
    m_mouseDown = false;
    sendMouse(QEvent::MouseButtonRelease);
}

void Driver::tap(const Place& place)
{
    press(place);
    release();
}

void Driver::drag(const Place& from, const Place& to, int steps)
{
    press(from);
    for (int step = 1; step <= steps; ++step) {
        // Counted from the start, so rounding does not add up and the last step lands on the
        // target: from 100 to 200 in 5 steps gives 120, 140, 160, 180 and 200.
        moveTo(from.position + (to.position - from.position) * step / steps);
        frames();
    }
    frames();
    release();
}

void Driver::swipe(const Place& place, int direction)
{
    // Direction 1 goes 60 pixels to the right and -1 to the left, in three moves of 20.
    drag(place, place.position + QPointF(60 * direction, 0), 3);
}

void Driver::wheel(const Place& place, int notches, Qt::KeyboardModifiers modifiers) const
{
    // A notch is 120 units in Qt, so two notches make an angle delta of 240.
    QWheelEvent event(place.position, surface().mapToGlobal(place.position), {},
                      {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&surface(), &event);
}

// Fingers go to the window itself. Qt would look for the surface on its screen, which is smaller than it.
void Driver::touchTap(const Place& place) const
{
    // A touch sequence is sent when its temporary object goes, at the end of the statement, so
    // press and release arrive as two events.
    QTest::touchEvent(&stage->window(), touchScreen()).press(0, place.position.toPoint());
    QTest::touchEvent(&stage->window(), touchScreen()).release(0, place.position.toPoint());
}

void Driver::pinch(const Place& centre, double factor) const
{
    const QPoint middle = centre.position.toPoint();
    const QPoint before(40, 0);
    // With a factor of 1.5 the fingers go from 40 to 60 pixels off the middle, and their distance
    // from 80 to 120.
    const QPoint after = before * factor;
    // The false turns off sending on destruction; here commit() marks where one event ends and the
    // next begins.
    auto fingers = QTest::touchEvent(&stage->window(), touchScreen(), false);
    fingers.press(0, middle - before).commit();
    frames();
    // The first finger is still down, so it is listed as stationary beside the new one.
    fingers.stationary(0).press(1, middle + before).commit();
    fingers.move(0, middle - after).move(1, middle + after).commit();
    fingers.release(0, middle - after).release(1, middle + after).commit();
}

void Driver::type(const QString& text) const
{
    for (const QChar character : text) {
        // A line break needs the Return key itself; other characters are carried by their text.
        const Qt::Key key = character == '\n' ? Qt::Key_Return : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, &stage->window(), key, QString(character), {});
    }
}

void Driver::key(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(&stage->window(), key, modifiers);
}

void Driver::fill(const Place& input, const QString& text)
{
    tap(input);
    // With everything selected, the first character typed replaces the old text. An empty text
    // types nothing, so Backspace has to delete the selection.
    key(Qt::Key_A, Qt::ControlModifier);
    text.isEmpty() ? key(Qt::Key_Backspace) : type(text);
}

void Driver::resize(QSize window) const
{
    stage->window().resize(window);
    QApplication::processEvents();
}

Ptr<Clip> Driver::lookUp(std::string_view path)
{
    // An empty path has no steps and gives the stage itself.
    Clip* clip = &platform::stage();
    for (const QString& step : QString::fromUtf8(path.data(), path.size()).split('/', Qt::SkipEmptyParts)) {
        std::vector<Clip*> found;
        collectNamed(*clip, step.section('#', 0, 0).toStdString(), found);
        // For "bt#2" this is 2, the third match. Without "#" the section is empty and converts to
        // 0, the first.
        const std::size_t wanted = step.section('#', 1).toUInt();
        if (wanted >= found.size())
            return nullptr;
        // The choice is final: if the next step's name lies only below a later match, the search
        // fails.
        clip = found[wanted];
    }
    return clip->handle();
}

QStringList Driver::texts(std::string_view path)
{
    QStringList all;
    collectTexts(*find(path), all);
    return all;
}

QRegion Driver::repainted() const
{
    struct Watcher : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            // False lets the paint go on to the surface.
            return false;
        }
        QRegion painted;
    } watcher;
    // Qt drops an event filter when its object is destroyed, so the local watcher needs no
    // removal.
    surface().installEventFilter(&watcher);
    // The scene first works out what is dirty, and only then asks for the paint.
    QApplication::processEvents();
    QApplication::processEvents();
    return watcher.painted;
}

QImage Driver::screenshot() const
{
    QApplication::processEvents();
    return stage->window().grab().toImage();
}

void Driver::saveScreenshot(const QString& file) const
{
    if (!screenshot().save(file))
        throw std::runtime_error("Cannot write " + file.toStdString());
}

} // namespace support
