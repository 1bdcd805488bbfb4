#pragma once

#include "server/script.h"

namespace server {

class Folder;

/// "dysk.php": turns a posted text into a download and an uploaded file back into its text, and keeps
/// projects for users. Project text is only a text to it; a project file holds that text and no more.
///
/// A user's `id_user` is that user's secret: a kept project is filed under a hash of the id and the
/// project's name, keyed with the server's secret, and nothing that it writes holds the id itself.
class ProjectStore final : public Script {
public:
    /// Files the projects that an earlier version kept under the bare ids anew.
    ProjectStore(const Folder& downloads, const Folder& projects, const QByteArray& secret);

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

    /// Under the name that the form gives, or else a random one, which it returns.
    QString keep(const Fields& form, const QString& text) const;
    QString keptText(const Fields& fields, const QByteArray& name) const;
    QString keptFile(const QByteArray& user, const QByteArray& name) const;
    void fileEarlierProjects() const;

    const Folder& m_downloads;
    const Folder& m_projects;
    QByteArray m_secret;
};

} // namespace server
