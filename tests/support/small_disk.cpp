/*
 * Mounts a tmpfs over a folder and unmounts it at the end, so that a test can run out of room. The
 * failure text is also the state: it is empty only after a successful mount, and only then does
 * the destructor unmount.
 */
#include "support/small_disk.h"

#include <QFile>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace support {

SmallDisk::SmallDisk(const QString& folder, qint64 bytes)
    : m_path(folder.isEmpty() ? m_folder.path() : folder)
{
    if (geteuid() != 0) {
        m_failure = "mounting takes root";
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.constData()) != 0)
        m_failure = QString("mount failed: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk()
{
    // Detaching works even while files on the disk are still open.
    if (m_failure.isEmpty())
        umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

void SmallDisk::fill(qint64 leaving)
{
    QFile filler(filePath(fillerName));
    if (!filler.open(QIODevice::Append))
        throw std::runtime_error("cannot fill " + m_path.toStdString());
    const QByteArray block(4096, 'x');
    // Each block is flushed so that statvfs() counts it. With 12288 bytes free and 5000 to leave,
    // two blocks go out and 4096 bytes remain. A full disk fails the write or the flush, which
    // ends the loop.
    while (freeBytes() > leaving && filler.write(block) == block.size() && filler.flush()) {
    }
}

void SmallDisk::empty()
{
    QFile::remove(filePath(fillerName));
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs disk = {};
    if (statvfs(QFile::encodeName(m_path).constData(), &disk) != 0)
        return 0;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

} // namespace support
