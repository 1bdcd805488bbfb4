#pragma once

#include "support/peers/child_process.h"

#include <QTemporaryDir>

#include <optional>

namespace support {

/// A print system of the test's own: a CUPS scheduler on a socket and a spool in a temporary folder,
/// with one queue, the default, which keeps each job it prints as a file named after the job. The
/// program's print dialog finds it, as this process is pointed at it.
class PrintSystem {
public:
    static constexpr auto queue = "Keeper";

    PrintSystem();
    ~PrintSystem();

    /// What the queue printed for the job of that name, once the job is done; empty when nothing came.
    QByteArray printed(const QString& jobName);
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
