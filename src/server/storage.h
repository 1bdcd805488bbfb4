#pragma once

#include <QDirIterator>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

namespace server {

/// What the data folder holds in all, against its cap. Every folder in it writes and removes through
/// this one count, so that no user can fill the disk that every other user shares. A file counts as the
/// whole blocks that it takes, at least one, so that the cap also bounds how many files there can be.
/// Writes take turns; a write that is refused waits for none.
class Storage {
public:
    static constexpr qint64 blockSize = 4096;

    /// The most that the files of one folder may take of the cap.
    struct Limit {
        qint64 cap;
        const char* refusal; ///< The reason given for a write beyond it.
    };
    /// What the files of one folder take, against their limit.
    struct Share {
        explicit Share(const Limit& limit) : limit(limit) {}

        Limit limit;
        std::atomic<qint64> used = 0;
    };

    /// Counts the files below the path as they are now, whatever they are.
    Storage(const QString& path, qint64 cap);
    Storage(const Storage&) = delete;

    /// What a file of the size takes.
    static qint64 spaceFor(qint64 size);
    /// What the file at the path takes; nothing when there is none.
    static qint64 spaceOf(const QString& path);
    /// What the files in the folder take, and those in its subfolders too when it is told so.
    static qint64 spaceIn(const QString& folder,
                          QDirIterator::IteratorFlags flags = QDirIterator::NoIteratorFlags);

    /// Runs the write that makes the file at the path, new or replaced, of the given size, and counts it
    /// once it has run, in the share too if there is one. A file in whose place it is written goes once the
    /// write has run, and counts as freed by it, so that a move is no growth. When the count would pass
    /// the cap or the share, it throws a Refusal with 507 and writes nothing. A write that throws is
    /// counted as nothing.
    void write(const QString& path, qint64 size, const std::function<void()>& writeFile,
               Share* share = nullptr, const QString& replaced = {});
    /// Tells whether there was such a file.
    bool remove(const QString& path, Share* share = nullptr);

    qint64 used() const { return m_used; }

private:
    void refuseBeyond(qint64 growth, const Share* share) const;
    /// In the whole and in the share alike.
    void count(qint64 growth, Share* share);

    qint64 m_cap;
    std::atomic<qint64> m_used = 0;
    std::mutex m_turn;
};

} // namespace server
