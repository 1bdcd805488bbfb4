#include "server/folder.h"

#include "server/log.h"
#include "server/script.h"

#include <QDateTime>
#include <QDirIterator>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace server {

namespace {

constexpr int nameBytes = 16;

QString nameFrom(const QByteArray& bytes, const QString& extension)
{
    return bytes.first(nameBytes).toHex() + '.' + extension;
}

/// Does one step of writing the file, or throws with the system's reason for its failure. Qt's own text
/// is "Unknown error" for a write that comes up short, which is how a full device or a file size limit
/// shows. A full disk is refused as a full cap is, for the client to be told why.
template <class Step>
void check(const QSaveFile& file, Step step)
{
    errno = 0;
    if (step())
        return;
    const int error = errno;
    if (error == ENOSPC || error == EDQUOT)
        throw Refusal(InsufficientStorage, "the server's disk is full");
    const QString reason =
        error != 0 ? QString::fromStdString(std::generic_category().message(error)) : file.errorString();
    throw std::runtime_error(("cannot write " + file.fileName() + ": " + reason).toStdString());
}

} // namespace

Folder::Folder(const QString& path, Storage& storage, Lifetime lifetime,
               const std::optional<Storage::Limit>& share)
    : m_path(path), m_storage(storage), m_lifetime(lifetime)
{
    if (!QDir().mkpath(path) || !QFileInfo(path).isWritable())
        throw std::runtime_error("cannot write to the folder " + path.toStdString());
    if (lifetime) {
        watchTimes();
        m_written = readWritten();
    }
    if (!share)
        return;
    m_share.emplace(*share);
    m_share->used = Storage::spaceIn(path);
}

bool Folder::isOurs(const QString& name)
{
    static const QRegularExpression pattern(R"(\A[0-9a-f]{32}\.[a-z]{3,4}\z)");
    return pattern.match(name).hasMatch();
}

Folder::~Folder()
{
    if (m_timesChanged >= 0)
        ::close(m_timesChanged);
}

QString Folder::randomName(const QString& extension)
{
    std::array<quint32, nameBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return nameFrom({reinterpret_cast<const char*>(words.data()), nameBytes}, extension);
}

QString Folder::nameFor(const QByteArray& secret, const QByteArray& text, const QString& extension)
{
    return nameFrom(QMessageAuthenticationCode::hash(text, secret, QCryptographicHash::Sha256), extension);
}

void Folder::write(const QString& name, const QByteArray& content) const
{
    write(name, content, {});
}

void Folder::move(const QString& from, const QString& to, const QByteArray& content) const
{
    if (!isOurs(from))
        throw std::runtime_error("cannot move " + pathOf(from).toStdString() + ": it is none of ours");
    write(to, content, pathOf(from));
}

void Folder::write(const QString& name, const QByteArray& content, const QString& replaced) const
{
    QSaveFile file(pathOf(name));
    check(file, [&] { return isOurs(name); });
    const auto writeFile = [&] {
        check(file, [&] { return file.open(QIODevice::WriteOnly); });
        check(file, [&] { return file.write(content) == content.size(); });
        // The commit would keep the file even when the bytes still in Qt's buffer cannot be written.
        check(file, [&] { return file.flush(); });
        check(file, [&] { return file.commit(); });
    };
    m_storage.write(file.fileName(), content.size(), writeFile, m_share ? &*m_share : nullptr, replaced);
    if (m_lifetime)
        noteWritten(name, QDateTime::currentSecsSinceEpoch());
}

std::optional<QByteArray> Folder::read(const QString& name) const
{
    const auto file = open(name);
    if (!file)
        return {};
    return file->readAll();
}

std::shared_ptr<QFile> Folder::open(const QString& name) const
{
    auto file = std::make_shared<QFile>(pathOf(name));
    if (!isOurs(name) || hasExpired(QFileInfo(*file)) || !file->open(QIODevice::ReadOnly))
        return {};
    return file;
}

bool Folder::remove(const QString& name) const
{
    return isOurs(name) && m_storage.remove(pathOf(name), m_share ? &*m_share : nullptr);
}

void Folder::removeExpired() const
{
    if (!m_lifetime)
        return;
    noteChangedTimes();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (;;) {
        QString name;
        {
            const std::scoped_lock turn(m_writtenTurn);
            if (m_written.empty() || now - m_written.front().time <= m_lifetime->count())
                return;
            name = QString::fromLatin1(m_written.front().name.data());
            m_written.pop_front();
        }
        const QFileInfo file(pathOf(name));
        if (hasExpired(file))
            remove(name);
        else if (file.exists())
            noteWritten(name, file.lastModified().toSecsSinceEpoch());
    }
}

QStringList Folder::names() const
{
    QStringList names = QDir(m_path).entryList(QDir::Files);
    names.removeIf([](const QString& name) { return !isOurs(name); });
    return names;
}

Folder::Written Folder::writtenAt(const QString& name, qint64 time)
{
    Written written{time, {}};
    const QByteArray latin1 = name.toLatin1();
    std::copy_n(latin1.constData(), std::min<qsizetype>(latin1.size(), written.name.size() - 1),
                written.name.begin());
    return written;
}

void Folder::noteWritten(const QString& name, qint64 time) const
{
    const std::scoped_lock turn(m_writtenTurn);
    // Mostly the newest; one whose time was changed goes where its time puts it.
    const auto later = std::upper_bound(m_written.begin(), m_written.end(), time,
                                        [](qint64 at, const Written& each) { return at < each.time; });
    m_written.insert(later, writtenAt(name, time));
}

std::deque<Folder::Written> Folder::readWritten() const
{
    std::deque<Written> written;
    for (QDirIterator each(m_path, QDir::Files); each.hasNext();) {
        each.next();
        if (isOurs(each.fileName()))
            written.push_back(writtenAt(each.fileName(), each.fileInfo().lastModified().toSecsSinceEpoch()));
    }
    std::ranges::sort(written, {}, &Written::time);
    return written;
}

/// Watched from before the files are read, so that no change between is missed. A file whose modification
/// time alone is set is told of as modified, and one whose both times are set as changed in its attributes.
/// Our own writes go to files that have no name yet, which it passes over; very many of them between two
/// sweeps may have the system drop changes, which costs a read of the folder. Without a watch, files go by
/// the times that they were written at, or had at the start.
void Folder::watchTimes()
{
    m_timesChanged = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_timesChanged >= 0 && inotify_add_watch(m_timesChanged, QFile::encodeName(m_path).constData(),
                                                 IN_ATTRIB | IN_MODIFY | IN_ONLYDIR) >= 0)
        return;
    log(QString("cannot watch %1 for files whose times change: %2")
            .arg(m_path, QString::fromStdString(std::generic_category().message(errno))));
    if (m_timesChanged >= 0)
        ::close(std::exchange(m_timesChanged, -1));
}

/// Notes the files whose times changed again, at their new times. The old notes go as they come due, since
/// the file's own time is looked at then. When the system has dropped changes, the folder is read anew.
void Folder::noteChangedTimes() const
{
    if (m_timesChanged < 0)
        return;
    alignas(inotify_event) std::array<char, 16 * 1024> events;
    bool dropped = false;
    for (ssize_t size; (size = ::read(m_timesChanged, events.data(), events.size())) > 0;) {
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            dropped |= (event->mask & IN_Q_OVERFLOW) != 0;
            const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
            if (!isOurs(name))
                continue;
            if (const QFileInfo file(pathOf(name)); file.exists())
                noteWritten(name, file.lastModified().toSecsSinceEpoch());
        }
    }
    if (!dropped)
        return;
    // Under the turn, so that no write noted meanwhile is lost with the notes that are replaced.
    const std::scoped_lock turn(m_writtenTurn);
    m_written = readWritten();
}

bool Folder::hasExpired(const QFileInfo& file) const
{
    return m_lifetime && file.lastModified().secsTo(QDateTime::currentDateTimeUtc()) > m_lifetime->count();
}

} // namespace server
