/*
 * Keeps each named set of values as a JSON object in its own file within one folder, read and
 * replaced as a whole.
 */
#include "platform/system/system.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace platform::system {

namespace {

class FileStores final : public Stores {
public:
    explicit FileStores(const QString& folder) : m_folder(folder) {}

    QVariantMap read(const QString& name) override
    {
        QFile file(pathOf(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Text that does not parse to a JSON object gives an empty map, as a missing file does.
        return QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
    }

    void write(const QString& name, const QVariantMap& values) override
    {
        QSaveFile file(pathOf(name));
        // The folder must exist before the open, which creates a temporary file there; the old
        // values stay until the commit.
        if (!m_folder.mkpath(".") || !file.open(QIODevice::WriteOnly))
            return;
        file.write(QJsonDocument(QJsonObject::fromVariantMap(values)).toJson());
        file.commit();
    }

private:
    QString pathOf(const QString& name) const { return m_folder.filePath(name + ".json"); }

    QDir m_folder;
};

} // namespace

Ptr<Stores> makeStores(const QString& folder)
{
    return std::make_shared<FileStores>(folder);
}

} // namespace platform::system
