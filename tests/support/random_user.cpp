/*
 * Plays random gestures, texts and changes of surroundings against the shell, with the choices
 * drawn from one seeded generator. Each act() draws an action by weight, runs it, lets photos from
 * the worker threads arrive, and then walks the clip tree anew to list the controls that the next
 * action may aim at. Two flags outlast an action: one tells whether the pointer is held down, the
 * other favours accepting what was just entered. A seed repeats its run only while the draws and
 * the handling of answers keep their order.
 */
#include "support/random_user.h"

#include "app/config.h"
#include "clips/parts/parts.h"
#include "kit/select/select.h"
#include "platform/controls/text_input.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QThreadPool>

namespace support {

namespace {

constexpr const char* variants[] = {"bl_en", "bl_fr", "bl_nl", "nl_nl", "nl_en"};
constexpr QSize windows[] = {{640, 1136}, {768, 1024}, {1280, 800}, {320, 480}, {900, 200}, {60, 700}};
// The widths must differ, because the constructor names each file by its width alone.
constexpr QSize photoSizes[] = {{600, 800}, {800, 450}, {40, 30}, {1, 1}, {2000, 3}};

const QStringList plainTexts{"1", "7", "12,5", "48.25", "90", "120", "0.01", "2500"};
const QStringList oddTexts{"",
                           "0",
                           "-5",
                           ".",
                           ",,",
                           "0.004",
                           "1e9",
                           "1e999",
                           "NaN",
                           "Infinity",
                           "1.2.3",
                           "8*5+8*2.5/2",
                           "1/0",
                           "0/0",
                           "2-9",
                           "9^99",
                           "10^305",
                           "fac(170)",
                           "sqrt(-1)",
                           "((",
                           "max(3,4)",
                           "a+b@example.org",
                           "<b>&amp;<img src=x>",
                           "%1 é€中\n",
                           "\t",
                           QString(30, '9')};

// Decides what lookAt() lists as a control. The casts catch input clips that do not report
// themselves as buttons.
bool takesInput(const Clip& clip)
{
    return clip.isButton() || dynamic_cast<const clips::Button*>(&clip) ||
           dynamic_cast<const platform::TextInput*>(&clip) || dynamic_cast<const kit::select*>(&clip);
}

/// Taken as often as the others, these would keep the user from ever finishing anything.
bool leadsBack(const Clip& control)
{
    static const std::set<std::string> names{"bt_anuluj", "mc_anuluj", "bt_powrot",       "bt_del",
                                             "bt_x",      "bt_help",   "bt_zmien_zdjecie"};
    return names.contains(control.name());
}

// Asked only when chooseControl() is to go onwards; then nothing but these names will do.
bool leadsOn(const Clip& control)
{
    static const std::set<std::string> names{
        "bt_ok", "bt_tak", "mc_in_scena_bt_akceptuj", "bt_wyniki", "bt_dalej", "mc_ok", "bt_wyslij"};
    return names.contains(control.name());
}

QImage plainImage(QSize size)
{
    // A new QImage holds uninitialised pixels, so without the fill the photos could differ between
    // runs.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    return image;
}

} // namespace

// The variant follows from the seed directly: seed 7 gives 7 % 5 = 2, which is "bl_nl".
RandomUser::RandomUser(quint32 seed)
    : AppDriver(variants[seed % std::size(variants)]), m_random(seed), m_camera(cameras->plugIn({"webcam"}))
{
    for (const QSize size : photoSizes) {
        m_photos.append(m_folder.filePath(QString::number(size.width()) + ".jpg"));
        plainImage(size).save(m_photos.last());
    }
    // The first of these is listed without being written, so that choosing a file can also fail.
    m_photos << m_folder.filePath("missing.jpg") << QString();

    app::config.is_desktop = oneIn(4);
    app::config.is_ipad = !app::config.is_desktop;
    changeSurroundings();
    // act() lists the controls only at its end, so the first action needs this list.
    lookAt(*stage);
}

std::string_view RandomUser::act()
{
    static constexpr struct {
        int share;
        std::string_view name;
        void (RandomUser::*perform)();
    } actions[] = {
        {10, "go on", &RandomUser::goOn},
        {90, "use a control", &RandomUser::useControl},
        {12, "tap anywhere", &RandomUser::tapAnywhere},
        {12, "tap a polygon", &RandomUser::tapPolygon},
        {24, "drag", &RandomUser::dragSomething},
        {6, "hold or let go", &RandomUser::holdOrLetGo},
        {3, "touch", &RandomUser::touch},
        {5, "pinch", &RandomUser::pinchSomewhere},
        {8, "wheel", &RandomUser::turnWheel},
        {6, "type", &RandomUser::typeText},
        {6, "key", &RandomUser::pressKey},
        {2, "Back", &RandomUser::pressBack},
        {2, "resize", &RandomUser::resizeWindow},
        {12, "pause", &RandomUser::pause},
        {3, "paint", &RandomUser::paint},
        {3, "change the surroundings", &RandomUser::changeSurroundings},
    };
    int shares = 0;
    for (const auto& action : actions)
        shares += action.share;
    // Walks the shares until the lot falls within one. They add up to 204, so a lot is 0 to 203:
    // 105 passes "go on" (95 left) and "use a control" (5 left), and stops at "tap anywhere", as 5
    // < 12. A new row needs no other change.
    const auto* action = actions;
    for (int lot = m_random.bounded(shares); lot >= action->share; ++action)
        lot -= action->share;

    // After an entry the user goes on two times in three, whatever was drawn, and the flag stays
    // set for the next act. Otherwise it is cleared before the action runs, since the action may
    // set it again.
    if (m_hasEntered && !oneIn(3))
        action = &actions[0];
    else
        m_hasEntered = false;
    (this->*action->perform)();
    deliverPhoto();
    // lookAt() only appends, so the old handles have to go first.
    m_controls.clear();
    lookAt(*stage);
    return action->name;
}

int RandomUser::pdfsSent() const
{
    // Counts bodies that begin with the PDF signature; a PDF wrapped in a multipart body would not
    // count.
    return int(std::ranges::count_if(m_server.requests,
                                     [](const auto& request) { return request.body.startsWith("%PDF"); }));
}

void RandomUser::lookAt(Clip& clip)
{
    // A hidden clip hides its whole subtree, so its children are neither listed nor counted as
    // seen.
    if (!clip.visible())
        return;
    m_seen.insert(clip.name());
    if (takesInput(clip))
        m_controls.push_back(clip.handle());
    for (const auto& child : clip.children())
        lookAt(*child);
}

QPointF RandomUser::anywhere()
{
    const QSize window = stage->windowSize();
    // The braces matter: they evaluate from left to right, so x is drawn before y with every
    // compiler. Function arguments in parentheses would leave that order open.
    return QPointF{between(0, window.width()), between(0, window.height())};
}

QPointF RandomUser::near(QPointF place, double reach)
{
    // The reach is in the shell's units and is scaled to the window. It bounds each axis by
    // itself, so the places fill a square.
    return place + QPointF{between(-reach, reach), between(-reach, reach)} * shell->scaleX();
}

// Shuffles the list and takes the first control that passes: still alive, leading on if that is
// asked for, and, if it leads back, lucky one time in four. The shuffle also reorders m_controls
// itself.
Ptr<Clip> RandomUser::chooseControl(bool onwards)
{
    std::shuffle(m_controls.begin(), m_controls.end(), m_random);
    for (const auto& remembered : m_controls) {
        const auto control = remembered.lock();
        if (!control || (onwards && !leadsOn(*control)) || (leadsBack(*control) && !oneIn(4)))
            continue;
        // Something else may cover the control. It counts as reachable only if the hit is the
        // control or lies within it.
        if (const Clip* hit = stage->hitTest(Place(control).position); hit && control->contains(*hit))
            return control;
    }
    return nullptr;
}

QPointF RandomUser::middleOf(const Ptr<Clip>& control)
{
    return control ? Place(control).position : anywhere();
}

// One aim in four ignores the controls on purpose; the others also land anywhere when
// chooseControl() finds nothing.
QPointF RandomUser::aim()
{
    return middleOf(oneIn(4) ? nullptr : chooseControl());
}

QString RandomUser::someText()
{
    const QStringList& texts = oneIn(3) ? oddTexts : plainTexts;
    return texts[m_random.bounded(int(texts.size()))];
}

void RandomUser::goOn()
{
    const QPointF place = middleOf(chooseControl(true));
    tap(place);
}

void RandomUser::useControl()
{
    auto control = chooseControl();
    const QPointF place = middleOf(control);
    const bool isInput = dynamic_cast<platform::TextInput*>(control.get());
    // The type is read first, and then the strong pointer is dropped, so that the action can
    // destroy the clip as it would without this user.
    control.reset();
    isInput ? fill(place, someText()) : tap(place);
    m_hasEntered = isInput;
}

/// In the photo tool this draws an outline and closes it.
void RandomUser::tapPolygon()
{
    const QSize window = stage->windowSize();
    const QPointF middle(window.width() / 2.0, window.height() / 2.0);
    // The upper bound is exclusive, so this makes three to five taps.
    for (int corners = m_random.bounded(3, 6); corners > 0; --corners)
        tap(near(middle, 200));
    if (shows("vertex"))
        tap("vertex#0");
    m_hasEntered = true;
}

/// Some drags are short enough to be swipes, and some end outside the window.
void RandomUser::dragSomething()
{
    const QPointF from = aim();
    const QPointF to = near(from, oneOf(std::array{10, 80, 300, 1500}));
    drag(from, to, m_random.bounded(1, 4));
}

/// Whatever comes next happens with the button down.
void RandomUser::holdOrLetGo()
{
    m_holding = !m_holding;
    m_holding ? press(aim()) : release();
    // After a press this move drags; after a release it merely moves the pointer.
    moveTo(anywhere());
}

void RandomUser::touch()
{
    awaitRequests();
    touchTap(aim());
}

void RandomUser::pinchSomewhere()
{
    awaitRequests();
    const QPointF centre = aim();
    pinch(centre, oneOf(std::array{0.0, 0.1, 0.7, 1.3, 2.0, 20.0}));
}

void RandomUser::turnWheel()
{
    const QPointF place = aim();
    // From -8 to 8, with zero among them.
    const int notches = m_random.bounded(-8, 9);
    wheel(place, notches, oneIn(3) ? Qt::ControlModifier : Qt::NoModifier);
}

void RandomUser::pressKey()
{
    if (oneIn(3))
        key(oneOf(std::array{Qt::Key_A, Qt::Key_X, Qt::Key_V, Qt::Key_Z}), Qt::ControlModifier);
    else
        key(oneOf(std::array{Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
                             Qt::Key_Home, Qt::Key_Down, Qt::Key_Space}));
}

void RandomUser::resizeWindow()
{
    awaitRequests();
    resize(oneOf(windows));
}

void RandomUser::pause()
{
    // A running camera gets its frames only here, one for each pause, in sizes that may change
    // from frame to frame.
    if (m_camera->running())
        m_camera->send(plainImage(oneOf(photoSizes)));
    oneIn(8) ? clock->stall(2000) : wait(oneOf(std::array{40, 250, 700}));
}

void RandomUser::paint()
{
    awaitRequests();
    repainted();
}

void RandomUser::changeSurroundings()
{
    desktop->hasPhotoLibrary = !oneIn(6);
    // The first photo, 600 by 800, comes up in 1/2 + 1/2 * 1/7 = 4/7 of the draws, so that most
    // choices give a usable picture.
    desktop->fileToChoose = oneIn(2) ? m_photos.first() : oneOf(m_photos);
    desktop->printToFile = oneIn(3) ? QString() : m_folder.filePath("printout.pdf");

    // Requests under way must end under the old settings; otherwise timing would decide which
    // answer they get.
    awaitRequests();
    app::config.adres_url = oneIn(4) ? HttpPeer::deadAddress() : m_server.baseAddress();
    // "0" stands here twice to be drawn two times in five.
    const QByteArray answers[] = {"0", "0", "1", "", m_server.baseAddress().toUtf8() + "report.pdf"};
    const int status = oneIn(5) ? 500 : 200;
    m_server.answer(oneOf(answers), status);
}

/// Comes before every action that runs the event loop: so an answer arrives late, in whatever state the
/// user has got into since, but at the same moment in every run.
void RandomUser::awaitRequests()
{
    const auto answered = [] {
        // Finds the replies that descend from the application object. With none of them the
        // condition holds at once.
        return std::ranges::all_of(qApp->findChildren<QNetworkReply*>(), &QNetworkReply::isFinished);
    };
    if (!await(answered))
        throw std::runtime_error("A request got no answer");
}

/// Without the event loop, which would paint after every action.
void RandomUser::deliverPhoto()
{
    // Waiting for the pool ties a photo to the action that loaded it, however fast the threads
    // are. Then only the calls queued for the application object are delivered; other posted
    // events stay in the queue.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
}

} // namespace support
