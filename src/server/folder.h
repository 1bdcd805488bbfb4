#pragma once

#include "server/storage.h"

#include <QDir>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace server {

/// A folder of files whose names are 32 hexadecimal digits and an extension. It knows no other name, so
/// nothing that a request says can lead out of it, and it removes nothing that it did not put there.
class Folder {
public:
    using Lifetime = std::optional<std::chrono::seconds>;
    /// Creates the folder if need be, below the storage's path. Without a lifetime its files stay for good;
    /// with a share, they take no more of the storage than it, counted from what the folder holds now.
    Folder(const QString& path, Storage& storage, Lifetime lifetime = {},
           const std::optional<Storage::Limit>& share = {});
    Folder(const Folder&) = delete;
    ~Folder();

    /// Tells whether the name is of the kind that a folder gives its files.
    static bool isOurs(const QString& name);
    /// One that cannot be guessed.
    static QString randomName(const QString& extension);
    /// Always the same for the same text and secret; without the secret, nothing of the text can be told
    /// from it.
    static QString nameFor(const QByteArray& secret, const QByteArray& text, const QString& extension);

    /// Replaces the file as a whole, or throws std::runtime_error with the system's reason, or a Refusal when
    /// the storage, the folder's share or the disk is full, and leaves the file as it was.
    void write(const QString& name, const QByteArray& content) const;
    /// Writes the content under the new name and removes the file of the old, as one write that grows the
    /// storage by no more than the difference.
    void move(const QString& from, const QString& to, const QByteArray& content) const;
    /// Nothing for a file that is missing or has expired.
    std::optional<QByteArray> read(const QString& name) const;
    /// The file open for reading, or nothing as for read.
    std::shared_ptr<QFile> open(const QString& name) const;
    /// Tells whether there was such a file.
    bool remove(const QString& name) const;
    /// Looks only at the files that it has seen written longest ago, so that it costs nothing for the
    /// files that have not expired, however many there are. One whose time was changed since, as by root,
    /// goes by its new time, as for a read.
    void removeExpired() const;
    /// Of every file of its own that it holds.
    QStringList names() const;

private:
    /// When a file of its own was written, in seconds since the epoch, and its name, which is short.
    struct Written {
        qint64 time;
        std::array<char, 40> name;
    };

    QString pathOf(const QString& name) const { return m_path + '/' + name; }
    bool hasExpired(const QFileInfo& file) const;
    void write(const QString& name, const QByteArray& content, const QString& replaced) const;
    static Written writtenAt(const QString& name, qint64 time);
    void noteWritten(const QString& name, qint64 time) const;
    /// Of the files as they are now, the oldest first.
    std::deque<Written> readWritten() const;
    void watchTimes();
    void noteChangedTimes() const;

    QString m_path;
    Storage& m_storage;
    Lifetime m_lifetime;
    // Kept up to date as files are written and removed, whatever the folder's own constness.
    mutable std::optional<Storage::Share> m_share;
    /// Of a folder whose files expire, the oldest first: 48 bytes a file.
    mutable std::deque<Written> m_written;
    mutable std::mutex m_writtenTurn;
    /// Tells of the files whose times change: no write of ours changes one. -1 when not watched.
    int m_timesChanged = -1;
};

} // namespace server
