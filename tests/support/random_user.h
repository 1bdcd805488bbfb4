#pragma once

#include "support/app_driver.h"
#include "support/peers/http_peer.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <set>

namespace support {

/// A user who does anything at all to the real shell, from the start screen on. Most actions aim at
/// something that takes input, so as to get deep. The same seed does the same again.
class RandomUser : public AppDriver {
public:
    explicit RandomUser(quint32 seed);

    /// One gesture, text, key, resize or pause; gives its name.
    std::string_view act();
    static void awaitRequests();
    /// The names of all clips that have shown so far.
    const std::set<std::string>& seen() const { return m_seen; }
    /// How many the server has received.
    int pdfsSent() const;

private:
    bool oneIn(int count) { return m_random.bounded(count) == 0; }
    double between(double low, double high) { return low + m_random.bounded(high - low); }
    template <class List>
    auto oneOf(const List& list)
    {
        return std::data(list)[m_random.bounded(int(std::size(list)))];
    }

    void lookAt(Clip& clip);
    QPointF anywhere();
    QPointF near(QPointF place, double reach);
    /// A control that the pointer can reach, or null.
    Ptr<Clip> chooseControl(bool onwards = false);
    /// Anywhere, for null.
    QPointF middleOf(const Ptr<Clip>& control);
    QPointF aim();
    QString someText();

    void goOn();
    void useControl();
    void tapAnywhere() { tap(anywhere()); }
    void tapPolygon();
    void dragSomething();
    void holdOrLetGo();
    void touch();
    void pinchSomewhere();
    void turnWheel();
    void typeText() { type(someText()); }
    void pressKey();
    void pressBack() { back(); }
    void resizeWindow();
    void pause();
    void paint();
    void changeSurroundings();

    void deliverPhoto();

    QRandomGenerator m_random;
    QTemporaryDir m_folder;
    QStringList m_photos;
    HttpPeer m_server;
    Ptr<FakeCamera> m_camera;
    std::vector<std::weak_ptr<Clip>> m_controls; ///< Weak, so that nothing lives longer than it would.
    std::set<std::string> m_seen;
    bool m_holding = false;
    bool m_hasEntered = false; ///< A text or an outline, which the user then tends to accept.
};

} // namespace support
