#pragma once

#include "support/peers/child_process.h"

#include <QMap>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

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

    /// How long a job that the scheduler has may take to print.
    static constexpr int printingTakes = 10'000; // ms

    /// What the queue printed for the job of that name, once the scheduler has ended every job; empty when
    /// nothing came. A print system that cannot be asked, or jobs that do not end in time, fail the test.
    QByteArray printed(const QString& jobName);
    /// The options that the queue handed its printer with the last job of that name that it printed, as
    /// the printer's backend got them, each value as the print system writes it, such as "copies" = "2" or
    /// "sides" = "two-sided-long-edge"; empty when none was printed. Read from what the backend kept, not
    /// asked of the scheduler, which under load may list a finished job for seconds without its attributes.
    QMap<QString, QString> printedOptions(const QString& jobName) const;
    /// The states of the jobs of that name, oldest first, such as "completed" or "canceled". A print system
    /// that cannot be asked fails the test.
    QStringList jobStates(const QString& jobName) const;
    /// The jobs that wait or print; -1 when the print system cannot be asked.
    int unfinishedJobs() const;
    /// Where the scheduler keeps the jobs that it has taken.
    QString spool() const { return m_folder.filePath("spool"); }
    /// The queue stays, and refuses every job from now on.
    void rejectJobs();
    /// Ends the scheduler, which keeps the jobs that it has not finished.
    void stop();
    /// Starts the scheduler again after stop(), with its queue and the jobs that it kept.
    void start();
    /// Stops the scheduler in its tracks, as SIGSTOP does, or lets it go on.
    void pause();
    void resume();
    /// The scheduler's process, for a signal from another thread.
    qint64 schedulerProcess() const { return m_scheduler ? m_scheduler->processId() : 0; }
    /// From now on the connections that the program's threads make (but not this one's) pass the first so
    /// many bytes that the program sends on each to the scheduler and hold back the rest, so that it sees a
    /// document begin and nothing more. A connection ends when the scheduler's end does.
    void holdDocuments(qsizetype passed);
    /// Something is being held back.
    bool holdsADocument() const { return m_held > 0; }
    /// What the scheduler logged of its jobs, for a failure's message.
    QString log() const;

private:
    void run(const QString& tool, const QStringList& arguments);
    /// The scheduler answers a request at its socket.
    bool answers() const;
    void pass(QLocalSocket* program);
    /// Oldest first; nothing when the print system cannot be asked.
    std::optional<QList<QMap<QString, QString>>> jobs(const QString& jobName) const;
    /// Every job, as the scheduler lists it at once.
    std::optional<QList<QMap<QString, QString>>> allJobs() const;

    QTemporaryDir m_folder;
    std::optional<ChildProcess> m_scheduler;
    std::unique_ptr<QLocalServer> m_door;
    qsizetype m_held = 0;
};

} // namespace support
