#include "server/secret_key.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace server {

namespace {

constexpr qsizetype keyBytes = 32;

[[noreturn]] void fail(const QString& what, int error)
{
    throw std::runtime_error(what.toStdString() + ": " + std::generic_category().message(error));
}

[[noreturn]] void damaged(const QString& path)
{
    throw std::runtime_error("the key " + path.toStdString() + " is damaged");
}

/// Nothing when there is no such file. Anything but a file is damaged, and its type is known before a
/// read: a read of a pipe would wait for a writer that never comes.
std::optional<QByteArray> readKey(const QString& path)
{
    // A pipe opens at once without a delay, a socket does not open (ENXIO), and a link is never followed.
    const int file = open(path.toLocal8Bit().constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0 && errno == ENOENT)
        return {};
    if (file < 0 && (errno == ELOOP || errno == ENXIO))
        damaged(path);
    if (file < 0)
        fail("cannot read the key " + path, errno);
    struct stat status {};
    if (fstat(file, &status) != 0) {
        const int error = errno;
        close(file);
        fail("cannot read the key " + path, error);
    }
    if (!S_ISREG(status.st_mode)) {
        close(file);
        damaged(path);
    }
    std::array<char, keyBytes + 1> bytes{};
    const ssize_t count = read(file, bytes.data(), bytes.size());
    const int error = errno;
    close(file);
    if (count < 0)
        fail("cannot read the key " + path, error);
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw std::runtime_error("others may read the key " + path.toStdString() + ": chmod 600 it");
    if (count != keyBytes)
        damaged(path);
    return QByteArray(bytes.data(), keyBytes);
}

void makeKey(const QString& path)
{
    std::array<quint32, keyBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    QByteArray passing = (path + ".XXXXXX").toLocal8Bit();
    const int file = mkostemp(passing.data(), O_CLOEXEC); // Made 0600.
    if (file < 0)
        fail("cannot make the key " + path, errno);
    const bool written = write(file, words.data(), keyBytes) == keyBytes && fsync(file) == 0;
    const int error = errno;
    close(file);
    // Unlike a rename, a link never replaces a key that another start has put in place meanwhile.
    const bool linked = written && link(passing.constData(), path.toLocal8Bit().constData()) == 0;
    const int linkError = errno;
    unlink(passing.constData());
    if (!written)
        fail("cannot make the key " + path, error);
    if (!linked && linkError != EEXIST)
        fail("cannot make the key " + path, linkError);
}

} // namespace

QByteArray secretKey(const QString& path, const std::function<bool()>& filedUnderIt)
{
    if (const auto key = readKey(path))
        return *key;
    if (filedUnderIt())
        throw std::runtime_error("the key " + path.toStdString() +
                                 " is missing, and projects were kept under it: restore it from a backup, or "
                                 "move the data folder's projects/ away to start with a new key");
    makeKey(path);
    if (const auto key = readKey(path))
        return *key;
    throw std::runtime_error("the key " + path.toStdString() + " went as it was made");
}

} // namespace server
