#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace support {

/// A small disk of the test's own: a tmpfs mounted on a folder, a new one or one that is there, which the
/// test can fill. Mounting takes root; without it the disk is not there, and the test should skip.
class SmallDisk {
public:
    static constexpr qint64 defaultSize = 1 << 20;

    explicit SmallDisk(const QString& folder = {}, qint64 bytes = defaultSize);
    SmallDisk(const SmallDisk&) = delete;
    ~SmallDisk();

    /// Empty when it could not be mounted; else why not.
    QString failure() const { return m_failure; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + '/' + name; }

    /// Takes all the room but that many bytes, which are rounded down to whole blocks.
    void fill(qint64 leaving = 0);
    /// Frees what fill() took.
    void empty();
    qint64 freeBytes() const;

private:
    static constexpr auto fillerName = ".filler";

    QTemporaryDir m_folder;
    QString m_path;
    QString m_failure;
};

} // namespace support

/// Skips the test when the disk could not be mounted, saying why.
#define SKIP_WITHOUT(disk)                                                                                   \
    if (!(disk).failure().isEmpty())                                                                         \
    GTEST_SKIP() << "Needs a small disk of its own: " << (disk).failure().toStdString()
