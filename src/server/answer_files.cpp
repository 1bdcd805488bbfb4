#include "server/answer_files.h"

#include "server/script.h"
#include "server/storage.h"

#include <QTemporaryFile>

#include <cerrno>
#include <system_error>

namespace server {

AnswerFiles::AnswerFiles(const QString& folder, qint64 room)
    : m_template(folder + "/answer"), m_room(std::make_shared<Room>(room))
{
}

bool AnswerFiles::Room::take(qint64 bytes)
{
    qint64 taken = used;
    do {
        // One larger than the whole room still goes, alone, so that every answer can be made.
        if (taken > 0 && taken + bytes > size)
            return false;
    } while (!used.compare_exchange_weak(taken, taken + bytes));
    return true;
}

std::shared_ptr<QFile> AnswerFiles::write(qint64 most, const std::function<void(QIODevice&)>& write) const
{
    // The room is taken before any work, so that an answer once made is never refused.
    const qint64 held = Storage::spaceFor(most);
    if (!m_room->take(held))
        throw Refusal(Unavailable, "the server is busy: try again later");
    qint64 kept = 0;
    try {
        std::unique_ptr<QFile> file = written(write);
        kept = Storage::spaceFor(file->size());
        m_room->giveBack(held - kept);
        return {file.release(), [room = m_room, kept](QFile* done) {
                    delete done;
                    room->giveBack(kept);
                }};
    } catch (...) {
        m_room->giveBack(held - kept);
        throw;
    }
}

std::unique_ptr<QFile> AnswerFiles::written(const std::function<void(QIODevice&)>& write) const
{
    // Qt makes it without a name where the file system can, and else removes it when it is let go.
    auto file = std::make_unique<QTemporaryFile>(m_template);
    errno = 0;
    if (file->open()) {
        write(*file);
        if (file->flush() && file->error() == QFileDevice::NoError)
            return file;
    }
    const int error = errno;
    // Qt tells a full disk by its error even where a later call has set errno anew.
    if (error == ENOSPC || error == EDQUOT || file->error() == QFileDevice::ResourceError)
        throw Refusal(InsufficientStorage, "the server's disk is full");
    const QString reason =
        error != 0 ? QString::fromStdString(std::generic_category().message(error)) : file->errorString();
    throw std::runtime_error("cannot write an answer to a file: " + reason.toStdString());
}

} // namespace server
