#include "server/folder.h"

#include <QDateTime>
#include <QDirIterator>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace server {

namespace {

constexpr int nameBytes = 16;

bool isOurs(const QString& name)
{
    static const QRegularExpression pattern(R"(\A[0-9a-f]{32}\.[a-z]{3,4}\z)");
    return pattern.match(name).hasMatch();
}

QString nameFrom(const QByteArray& bytes, const QString& extension)
{
    return bytes.first(nameBytes).toHex() + '.' + extension;
}

/// Does one step of writing the file, or throws with the system's reason for its failure. Qt's own text
/// is "Unknown error" for a write that comes up short, which is how a full device or a file size limit
/// shows.
template <class Step>
void check(const QSaveFile& file, Step step)
{
    errno = 0;
    if (step())
        return;
    const int error = errno;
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
    if (lifetime)
        readWritten();
    if (!share)
        return;
    m_share.emplace(*share);
    m_share->used = Storage::spaceIn(path);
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

void Folder::readWritten()
{
    for (QDirIterator each(m_path, QDir::Files); each.hasNext();) {
        each.next();
        if (isOurs(each.fileName()))
            m_written.push_back(
                writtenAt(each.fileName(), each.fileInfo().lastModified().toSecsSinceEpoch()));
    }
    std::ranges::sort(m_written, {}, &Written::time);
}

bool Folder::hasExpired(const QFileInfo& file) const
{
    return m_lifetime && file.lastModified().secsTo(QDateTime::currentDateTimeUtc()) > m_lifetime->count();
}

} // namespace server
