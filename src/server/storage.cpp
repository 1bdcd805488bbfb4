/*
 * Keeps a running count of the disk space under one folder and refuses writes that would pass the
 * total cap or a share's limit. The count starts from a scan of the disk; after that, write and
 * remove adjust it under one lock by the difference they make.
 */
#include "server/storage.h"

#include "server/script.h"

#include <QDirIterator>

namespace server {

Storage::Storage(const QString& path, qint64 cap)
    : m_cap(cap), m_used(spaceIn(path, QDirIterator::Subdirectories))
{
}

qint64 Storage::spaceFor(qint64 size)
{
    // Rounds up to whole blocks: 0 and 4096 bytes both take 4096, and 4097 takes 8192.
    return std::max<qint64>(1, (size + blockSize - 1) / blockSize) * blockSize;
}

qint64 Storage::spaceOf(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() ? spaceFor(file.size()) : 0;
}

qint64 Storage::spaceIn(const QString& folder, QDirIterator::IteratorFlags flags)
{
    qint64 space = 0;
    for (QDirIterator each(folder, QDir::Files | QDir::Hidden | QDir::System, flags); each.hasNext();) {
        each.next();
        space += spaceFor(each.fileInfo().size());
    }
    return space;
}

void Storage::write(const QString& path, qint64 size, const std::function<void()>& writeFile, Share* share,
                    const QString& replaced)
{
    const auto growth = [&] {
        return spaceFor(size) - spaceOf(path) - (replaced.isEmpty() ? 0 : spaceOf(replaced));
    };
    // One that does not fit now is refused without waiting for its turn: only a removal meanwhile could
    // have made room for it.
    refuseBeyond(growth(), share);
    const std::scoped_lock turn(m_turn);
    // Measured anew, as another write may have changed the files or the count, and before
    // writeFile, after which the old size is gone.
    const qint64 grown = growth();
    refuseBeyond(grown, share);
    writeFile();
    count(grown, share);
    // The growth took this file as gone; if it is still there, its space is added back.
    if (!replaced.isEmpty() && !QFile::remove(replaced))
        count(spaceOf(replaced), share);
}

bool Storage::remove(const QString& path, Share* share)
{
    const std::scoped_lock turn(m_turn);
    // Must be read before the removal, after which it would be 0.
    const qint64 space = spaceOf(path);
    if (!QFile::remove(path))
        return false;
    count(-space, share);
    return true;
}

void Storage::count(qint64 growth, Share* share)
{
    m_used += growth;
    if (share)
        share->used += growth;
}

void Storage::refuseBeyond(qint64 growth, const Share* share) const
{
    // A write that does not grow passes even when the storage is already full.
    if (growth <= 0)
        return;
    if (m_used + growth > m_cap)
        throw Refusal(InsufficientStorage, "the server's storage is full");
    if (share && share->used + growth > share->limit.cap)
        throw Refusal(InsufficientStorage, share->limit.refusal);
}

} // namespace server
