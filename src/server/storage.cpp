#include "server/storage.h"

#include "server/folder.h"
#include "server/script.h"

#include <QDirIterator>

namespace server {

Storage::Storage(const QString& path, qint64 cap) : m_cap(cap)
{
    for (QDirIterator each(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         each.hasNext();) {
        each.next();
        m_used += each.fileInfo().size();
    }
}

void Storage::write(const QString& path, qint64 size, const std::function<void()>& writeFile)
{
    const std::scoped_lock turn(m_turn);
    const qint64 growth = size - QFileInfo(path).size();
    if (growth > 0 && m_used + growth > m_cap)
        removeExpired();
    if (growth > 0 && m_used + growth > m_cap)
        throw Refusal(InsufficientStorage, "the server's storage is full");
    writeFile();
    m_used += growth;
}

bool Storage::remove(const QString& path)
{
    const std::scoped_lock turn(m_turn);
    const qint64 size = QFileInfo(path).size();
    if (!QFile::remove(path))
        return false;
    m_used -= size;
    return true;
}

qint64 Storage::used() const
{
    const std::scoped_lock turn(m_turn);
    return m_used;
}

void Storage::removeExpired()
{
    for (const Folder* folder : m_folders)
        folder->removeExpired();
}

} // namespace server
