#include "server/folder.h"

#include "server/storage.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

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

Folder::Folder(const QString& path, Storage& storage, Lifetime lifetime)
    : m_path(path), m_storage(storage), m_lifetime(lifetime)
{
    if (!QDir().mkpath(path) || !QFileInfo(path).isWritable())
        throw std::runtime_error("cannot write to the folder " + path.toStdString());
    storage.add(*this);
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
    QSaveFile file(pathOf(name));
    check(file, [&] { return isOurs(name); });
    m_storage.write(file.fileName(), content.size(), [&] {
        check(file, [&] { return file.open(QIODevice::WriteOnly); });
        check(file, [&] { return file.write(content) == content.size(); });
        // The commit would keep the file even when the bytes still in Qt's buffer cannot be written.
        check(file, [&] { return file.flush(); });
        check(file, [&] { return file.commit(); });
    });
}

std::optional<QByteArray> Folder::read(const QString& name) const
{
    QFile file(pathOf(name));
    if (!isOurs(name) || hasExpired(name) || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool Folder::remove(const QString& name) const
{
    return isOurs(name) && m_storage.remove(pathOf(name));
}

void Folder::removeExpired() const
{
    for (const QString& name : QDir(m_path).entryList(QDir::Files)) {
        if (hasExpired(name))
            remove(name);
    }
}

QStringList Folder::names() const
{
    QStringList names = QDir(m_path).entryList(QDir::Files);
    names.removeIf([](const QString& name) { return !isOurs(name); });
    return names;
}

bool Folder::hasExpired(const QString& name) const
{
    const QDateTime written = QFileInfo(pathOf(name)).lastModified();
    return m_lifetime && written.secsTo(QDateTime::currentDateTimeUtc()) > m_lifetime->count();
}

} // namespace server
