#pragma once

#include <QString>

#include <functional>
#include <mutex>
#include <vector>

namespace server {

class Folder;

/// What the data folder holds in all, against its cap. Every folder in it writes and removes through
/// this one count, so that no user can fill the disk that every other user shares. Writes take turns.
class Storage {
public:
    /// Counts the files below the path as they are now, whatever they are.
    Storage(const QString& path, qint64 cap);
    Storage(const Storage&) = delete;

    /// Its expired files are removed when a write would pass the cap.
    void add(const Folder& folder) { m_folders.push_back(&folder); }

    /// Runs the write that makes the file at the path, new or replaced, of the given size, and counts it
    /// once it has run. When the count would pass the cap, the expired files go first; when it still
    /// would, it throws a Refusal with 507 and writes nothing. A write that throws is counted as nothing.
    void write(const QString& path, qint64 size, const std::function<void()>& writeFile);
    /// Tells whether there was such a file.
    bool remove(const QString& path);

    qint64 used() const;

private:
    void removeExpired();

    qint64 m_cap;
    qint64 m_used = 0;
    std::vector<const Folder*> m_folders;
    mutable std::recursive_mutex m_turn; ///< Removals of expired files come back through remove().
};

} // namespace server
