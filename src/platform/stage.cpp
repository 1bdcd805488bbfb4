#include "platform/stage.h"

#include "platform/controls/scroll_pane.h"
#include "platform/controls/text_input.h"
#include "platform/pictures.h"
#include "platform/pointer.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr QSize smallestWindow(240, 320);
constexpr double wheelUnitsPerDelta = 10; // a notch is 120 units
constexpr double zoomPerWheelUnit = 1.0015;
// Room for a cached clip that fills a 4K screen. One that finds no room is drawn whole in every frame.
constexpr int cacheLimitKiB = 64 * 1024;

Stage* currentStage = nullptr;

/// Collects the inputs that may take keys: those that show, above the topmost modal clip.
void collectReachableInputs(Clip& clip, std::vector<TextInput*>& inputs)
{
    if (!clip.visible())
        return;
    if (clip.isModal())
        inputs.clear();
    if (auto* input = dynamic_cast<TextInput*>(&clip); input && input->enabled())
        inputs.push_back(input);
    for (const auto& child : clip.children())
        collectReachableInputs(*child, inputs);
}

/// Scrolls every pane that the clip lies in to where it shows.
void scrollIntoView(const Clip& clip)
{
    for (Clip* ancestor = clip.parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto* pane = dynamic_cast<ScrollPane*>(ancestor))
            pane->reveal(clip);
    }
}

bool isPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

} // namespace

/// The window. It takes all pointer input itself and leaves only painting and typing to the scene.
class Stage::Window final : public QGraphicsView {
public:
    explicit Window(Stage& stage) : pointer(stage), m_stage(stage)
    {
        // Clips move too often for an index to pay.
        m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        m_scene.setSceneRect(0, 0, 1, 1);
        m_scene.addItem(&stage.item());
        setScene(&m_scene);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setFrameShape(NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setViewportUpdateMode(SmartViewportUpdate);
        setRenderHint(QPainter::Antialiasing);
        setMinimumSize(smallestWindow);
        setAcceptDrops(false);
        QPixmapCache::setCacheLimit(cacheLimitKiB);
        viewport()->setMouseTracking(true);
        viewport()->setAttribute(Qt::WA_AcceptTouchEvents);

        // Without a window manager nothing would activate the scene, and no input could get the focus.
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&m_scene, &activation);
    }

    ~Window() override { m_scene.removeItem(&m_stage.item()); }

    /// Runs the action once the first frame has been painted, or now if it has been.
    void afterFirstFrame(std::function<void()> action)
    {
        if (m_painted)
            action();
        else
            m_afterFirstFrame = std::move(action);
    }

    Pointer pointer;
    std::weak_ptr<TextInput> focus;

protected:
    bool viewportEvent(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint: {
            const bool handled = QGraphicsView::viewportEvent(event);
            if (!std::exchange(m_painted, true) && m_afterFirstFrame)
                QTimer::singleShot(0, this, std::exchange(m_afterFirstFrame, nullptr));
            return handled;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            mouseChanged(*static_cast<QMouseEvent*>(event));
            break;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            if (static_cast<QTouchEvent*>(event)->deviceType() == QInputDevice::DeviceType::TouchPad)
                return false;
            touchChanged(*static_cast<QTouchEvent*>(event));
            break;
        case QEvent::Wheel:
            wheelTurned(*static_cast<QWheelEvent*>(event));
            break;
        case QEvent::NativeGesture:
            if (auto* gesture = static_cast<QNativeGestureEvent*>(event);
                gesture->gestureType() == Qt::ZoomNativeGesture)
                pointer.pinch(gesture->position(), 1 + gesture->value());
            break;
        case QEvent::Leave:
            pointer.leave();
            break;
        case QEvent::ContextMenu:
            break;
        default:
            return QGraphicsView::viewportEvent(event);
        }
        event->accept();
        return true;
    }

    bool event(QEvent* event) override
    {
        // A listener may drop the input whose editor is still working on the key.
        const auto keptAlive = focus.lock();
        switch (event->type()) {
        case QEvent::KeyPress:
            keyPressed(*static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::InputMethod:
            return !focusTakesKeys() || QGraphicsView::event(event);
        case QEvent::WindowDeactivate:
            abandonPress();
            return QGraphicsView::event(event);
        default:
            return QGraphicsView::event(event);
        }
    }

    /// A window that someone asks about closing stays open: they end the program themselves when they will.
    void closeEvent(QCloseEvent* event) override
    {
        if (m_stage.deliver({.type = event::closeAsked, .target = &m_stage}))
            event->ignore();
        else
            event->accept();
    }

    void resizeEvent(QResizeEvent*) override
    {
        pointer.area = rect();
        m_scene.setSceneRect(rect());
        m_stage.dispatch(event::resize);
    }

private:
    /// The latest press has the pointer, whether the mouse made it or a finger.
    void mouseChanged(const QMouseEvent& event)
    {
        const bool moved = event.type() == QEvent::MouseMove;
        if (isPress(event.type()) && event.button() == Qt::LeftButton)
            m_finger.reset();
        if (m_finger)
            return;
        // The button came up while another window had the mouse.
        if (moved && !event.buttons().testFlag(Qt::LeftButton))
            pointer.cancel();
        if (moved || event.button() == Qt::LeftButton)
            pointerChanged(event.type(), event.position(), event.modifiers());
        showCursorFor(pointer.targetAt(event.position()).get());
    }

    void pointerChanged(QEvent::Type type, QPointF position, Qt::KeyboardModifiers modifiers = {})
    {
        const bool pressed = isPress(type);
        if (pressed) {
            pointer.cancel();
            focusPressed(dynamic_cast<TextInput*>(pointer.targetAt(position).get()));
        }
        if (const auto input = m_pressedInput.lock(); input && (pressed || pointer.isDown()))
            input->pointerChanged(type, position, modifiers);

        if (pressed)
            pointer.press(position);
        else if (type == QEvent::MouseMove)
            pointer.move(position);
        else
            pointer.release(position);
    }

    /// The press that enters a number selects it whole. With the caret left of the 0 that the input starts
    /// with, typing 42 would give 420.
    void focusPressed(TextInput* input)
    {
        const bool entering = input && input != m_stage.focus();
        m_stage.setFocus(input);
        m_pressedInput = focus;
        if (entering && input->editor().inputMethodHints().testFlag(Qt::ImhFormattedNumbersOnly)) {
            input->selectAll();
            m_pressedInput.reset();
        }
    }

    /// The first finger is the pointer. A second one makes a pinch, which lasts until all are lifted.
    void touchChanged(const QTouchEvent& event)
    {
        const auto& fingers = event.points();
        if (event.type() == QEvent::TouchCancel || fingers.isEmpty()) {
            abandonPress();
            return;
        }
        if (event.type() == QEvent::TouchBegin) {
            m_finger = fingers[0].id();
            pointerChanged(QEvent::MouseButtonPress, fingers[0].position());
        }
        if (fingers.size() >= 2 && pointer.gestures)
            followPinch(event);
        for (const auto& finger : fingers) {
            if (finger.id() != m_finger || !pointer.isDown())
                continue;
            if (finger.state() == QEventPoint::Updated)
                pointerChanged(QEvent::MouseMove, finger.position());
            else if (finger.state() == QEventPoint::Released)
                pointerChanged(QEvent::MouseButtonRelease, finger.position());
        }
        if (event.type() == QEvent::TouchEnd && m_finger)
            abandonPress();
        pointer.leave();
    }

    /// The first two fingers that are down. When one comes or goes the pair may be another, so the span is
    /// only noted.
    void followPinch(const QTouchEvent& event)
    {
        pointer.cancel();
        auto down = event.points();
        down.removeIf([](const QEventPoint& finger) { return finger.state() == QEventPoint::Released; });
        if (down.size() < 2)
            return;
        const QLineF span(down[0].position(), down[1].position());
        if (!event.touchPointStates().testAnyFlags({QEventPoint::Pressed, QEventPoint::Released}))
            pointer.pinch(span.center(), span.length() / m_fingerSpan);
        m_fingerSpan = span.length();
    }

    /// Ends a press whose release is not going to come.
    void abandonPress()
    {
        m_finger.reset();
        pointer.cancel();
        pointer.leave();
    }

    void wheelTurned(const QWheelEvent& event)
    {
        const int units = event.angleDelta().y();
        if (event.modifiers().testFlag(Qt::ControlModifier))
            pointer.pinch(event.position(), std::pow(zoomPerWheelUnit, units));
        else
            pointer.wheel(event.position(), units / wheelUnitsPerDelta);
    }

    void keyPressed(QKeyEvent& event)
    {
        const int key = event.key();
        const bool back = key == Qt::Key_Escape || key == Qt::Key_Back;
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            moveFocus(key == Qt::Key_Tab);
        } else if (!back && focusTakesKeys()) {
            if (!event.text().isEmpty())
                scrollIntoView(*m_stage.focus());
            QApplication::sendEvent(&m_scene, &event);
        }
        if (!event.isAutoRepeat())
            m_stage.deliver(
                {.type = event::keyDown, .target = &m_stage, .key = back ? Key::Back : Key::Other});
        // Accepting the Back key keeps the system from leaving the application.
        event.accept();
    }

    std::vector<TextInput*> reachableInputs() const
    {
        std::vector<TextInput*> inputs;
        collectReachableInputs(m_stage, inputs);
        return inputs;
    }

    bool focusTakesKeys() const { return std::ranges::count(reachableInputs(), m_stage.focus()) > 0; }

    void moveFocus(bool forwards)
    {
        auto inputs = reachableInputs();
        if (inputs.empty())
            return;
        if (!forwards)
            std::ranges::reverse(inputs);
        auto next = std::ranges::find(inputs, m_stage.focus());
        if (next == inputs.end() || ++next == inputs.end())
            next = inputs.begin();
        m_stage.setFocus(*next);
        (*next)->selectAll();
        scrollIntoView(**next);
    }

    void showCursorFor(const Clip* target)
    {
        Qt::CursorShape shape = dynamic_cast<const TextInput*>(target) ? Qt::IBeamCursor : Qt::ArrowCursor;
        for (const Clip* clip = target; clip && shape == Qt::ArrowCursor; clip = clip->parent()) {
            if (clip->isButton())
                shape = Qt::PointingHandCursor;
        }
        if (viewport()->cursor().shape() != shape)
            viewport()->setCursor(shape);
    }

    Stage& m_stage;
    QGraphicsScene m_scene;
    bool m_painted = false;
    std::function<void()> m_afterFirstFrame;
    std::weak_ptr<TextInput> m_pressedInput; ///< Where a drag selects text.
    std::optional<int> m_finger;             ///< The one that has the pointer.
    double m_fingerSpan = 0;
};

Stage::Stage() : m_window(std::make_unique<Window>(*this))
{
    Q_ASSERT(!currentStage);
    currentStage = this;
    setOnStage(true);
}

Stage::~Stage()
{
    removeChildren();
    m_window.reset();
    currentStage = nullptr;
}

void Stage::setTitle(const QString& title)
{
    m_window->setWindowTitle(title);
}

void Stage::setIcon(const QString& path)
{
    m_window->afterFirstFrame([window = m_window.get(), path] {
        constexpr int side = 128;
        const Art art(path);
        QPixmap icon(side, side);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.scale(side / art.width(), side / art.height());
        art.render(painter);
        painter.end();
        window->setWindowIcon(icon);
    });
}

void Stage::open(QSize size)
{
    m_window->resize(size);
    m_window->show();
}

QSize Stage::fittedToScreen(QSize size)
{
    constexpr QMargins roomForFrame(10, 50, 10, 20);
    const QSize room = QApplication::primaryScreen()->availableSize().shrunkBy(roomForFrame);
    return size.scaled(room.boundedTo(size), Qt::KeepAspectRatio);
}

QSize Stage::windowSize() const
{
    return m_window->size();
}

QWidget& Stage::window() const
{
    return *m_window;
}

QPointF Stage::pointerPosition() const
{
    return m_window->pointer.position();
}

void Stage::enableGestures()
{
    m_window->pointer.gestures = true;
}

TextInput* Stage::focus() const
{
    return m_window->focus.lock().get();
}

void Stage::setFocus(TextInput* input)
{
    const auto next = input && input->showing() && input->enabled()
                          ? std::static_pointer_cast<TextInput>(input->handle())
                          : nullptr;
    // A word that an on-screen keyboard is still composing belongs to the input that is being left.
    if (focus() && focus() != next.get())
        QGuiApplication::inputMethod()->commit();
    const auto earlier = std::exchange(m_window->focus, next).lock();
    if (earlier && earlier != next)
        earlier->focusChanged(false);
    if (next)
        next->focusChanged(true);
}

Stage& stage()
{
    Q_ASSERT(currentStage);
    return *currentStage;
}

} // namespace platform
