#pragma once

#include "server/script.h"

namespace server {

class Folder;

/// "dysk.php": turns a posted text into a download and an uploaded file back into its text, and keeps
/// projects for users. Project text is only a text to it; a project file holds that text and no more.
class ProjectStore final : public Script {
public:
    ProjectStore(const Folder& downloads, const Folder& projects)
        : m_downloads(downloads), m_projects(projects)
    {
    }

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
    QString keptText(const QString& user, const QString& name) const;

    const Folder& m_downloads;
    const Folder& m_projects;
};

} // namespace server
