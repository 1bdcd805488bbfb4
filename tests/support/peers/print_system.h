#pragma once

#include "support/peers/child_process.h"

#include <QMap>
#include <QTemporaryDir>

#include <optional>

namespace support {

/// A print system of the test's own: a CUPS scheduler on a socket and a spool in a temporary folder,
/// with one queue, the default, which keeps each job it prints as a file named after the job. Its printer
/// (keeper.ppd) takes PDF as it comes and prints on both sides and in colour, so that the dialog offers both.
/// The program's print dialog finds it, as this process is pointed at it.
class PrintSystem {
public:
    static constexpr auto queue = "Keeper";

    PrintSystem();
    ~PrintSystem();

    /// What the queue printed for the job of that name, once the job is done; empty when nothing came.
    QByteArray printed(const QString& jobName);
    /// The attributes of the last job of that name, each value as the print system writes it, such as
    /// "copies" = "2"; empty when there was none.
    QMap<QString, QString> jobAttributes(const QString& jobName) const;
    /// The jobs that wait or print.
    int unfinishedJobs() const;
    /// Where the scheduler keeps the jobs that it has taken.
    QString spool() const { return m_folder.filePath("spool"); }
    /// The queue stays, and refuses every job from now on.
    void rejectJobs();
    /// Ends the scheduler.
    void stop();
    /// What the scheduler logged of its jobs, for a failure's message.
    QString log() const;

private:
    void run(const QString& tool, const QStringList& arguments);

    QTemporaryDir m_folder;
    std::optional<ChildProcess> m_scheduler;
};

} // namespace support
