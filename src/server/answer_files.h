#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QFile;
class QIODevice;

namespace server {

/// Files for answers too large to be made in memory, such as a large kept project's: the answer is written
/// to a file of its own, which the transport sends from, and the file goes once it has been sent or its
/// client given up. The files have no names, so that nothing is left of them should the server end.
/// Together they take no more than their room, apart from the storage's cap, but for one larger than all of
/// it, which is made alone: so clients who ask for large answers and never read them can fill neither the
/// disk nor the storage that saves need.
class AnswerFiles {
public:
    AnswerFiles(const QString& folder, qint64 room);

    /// The file that `write` writes, which takes no more than `most` bytes. Throws a Refusal with 503 when
    /// the answers being sent leave no room for it, with 507 when the disk is full, and std::runtime_error
    /// when the file cannot be made or written. One larger than the whole room is written when no other
    /// file is held.
    std::shared_ptr<QFile> write(qint64 most, const std::function<void(QIODevice&)>& write) const;

private:
    std::unique_ptr<QFile> written(const std::function<void(QIODevice&)>& write) const;

    /// What the files take, in whole blocks as the storage counts them.
    struct Room {
        explicit Room(qint64 size) : size(size) {}

        bool take(qint64 bytes);
        void giveBack(qint64 bytes) { used -= bytes; }

        const qint64 size;
        std::atomic<qint64> used = 0;
    };

    QString m_template;
    std::shared_ptr<Room> m_room;
};

} // namespace server
