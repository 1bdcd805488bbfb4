#pragma once

#include "server/record_reader.h"
#include "server/script.h"

#include <functional>

class QIODevice;

namespace server {

class AnswerFiles;
class Folder;

/// "dysk.php": turns a posted text into a download and an uploaded file back into its text, and keeps
/// projects for users. Project text is only a text to it; a project file holds that text and no more.
///
/// A user's `id_user` is that user's secret: a kept project is filed under a hash of the id and the
/// project's name, keyed with the server's secret, and nothing that it writes holds the id itself.
/// Answers are written as they are made, and a large one to a file that it is sent from, so that none is
/// ever held whole in memory.
class ProjectStore final : public Script {
public:
    /// Files the projects that an earlier version kept under the bare ids anew.
    ProjectStore(const Folder& downloads, const Folder& projects, const AnswerFiles& answers,
                 const QByteArray& secret);

    /// Tells whether the folder holds projects filed under the server's key: any file of a folder's own but
    /// those that 1.2 filed under a plain hash, whose records name their users. A file that is no record
    /// counts, as it may be a kept one damaged.
    static bool keptUnderAKey(const QString& folder);

    Answer answer(const Request& request) const override;

private:
    enum class Kind { Project = 1, Table = 2, Picture = 3, Drawing = 4, KeptProject = 11 };

    static Kind kindOf(const Request& request);

    Answer save(Kind kind, const Fields& form) const;
    Answer open(Kind kind, const QByteArray& file) const;
    Answer download(Kind kind, const Fields& query) const;
    Answer removeKept(const Fields& form) const;
    Answer load(const Fields& form) const;

    /// Under the name that the form gives, or else a random one, which it returns.
    QString keep(const Fields& form, const QString& text) const;
    /// Refuses the request when the user has no such project.
    std::shared_ptr<QFile> keptRecord(const Fields& fields, const QByteArray& name) const;
    /// Hands on the project's text in pieces; throws when the record holds none.
    static void readText(QFile& record, const RecordReader::Sink& sink);
    QString keptFile(const QByteArray& user, const QByteArray& name) const;
    void fileEarlierProjects() const;

    /// The answer with the body that `write` writes, which takes `most` bytes at most: in memory, or else
    /// in a file of its own.
    Answer made(Answer answer, qint64 most, const std::function<void(QIODevice&)>& write) const;
    Answer xmlAnswer(std::initializer_list<std::pair<const char*, QString>> elements,
                     Status status = Ok) const;

    const Folder& m_downloads;
    const Folder& m_projects;
    const AnswerFiles& m_answers;
    QByteArray m_secret;
};

} // namespace server
