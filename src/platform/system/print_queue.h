#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPrinter;

namespace platform::system {

/// A job for a print queue as the print dialog set it up: the queue, perhaps with an instance after a slash,
/// and the options in the print system's own names.
struct QueueJob {
    QByteArray printer;
    QByteArray title;
    std::vector<std::pair<QByteArray, QByteArray>> options;
    /// Colour is asked for only from a queue that offers it, as a queue may refuse a job for what it lacks.
    bool monochrome = false;
};

/// The job for the queue that the dialog chose: the paper, copies, sides and colour, and whatever else the
/// dialog hands to the print system itself, such as banners, but never a choice of pages: the document is one
/// page, which a range or a set of pages could only leave out.
QueueJob queueJob(const QPrinter& printer);

/// The PDF on its way to a queue as one job, on a thread of its own, so that a print system that does not
/// answer holds up nothing else. Every answer is read. The print system's library is loaded with the first
/// job, so that a run without a print never loads it.
class QueueSending {
public:
    /// Calls `taken` on this thread, with false and the reason logged unless the print system took the whole
    /// document. A job that it took in part is cancelled, over a new connection once it answers again.
    QueueSending(QueueJob job, QByteArray pdf, std::function<void(bool taken)> taken);
    QueueSending(const QueueSending&) = delete;
    /// Gives the job up unless it has been answered: nothing is called, a document on its way stops, and a
    /// job that the print system made for it is cancelled once the print system answers.
    ~QueueSending();

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

/// Gives the jobs' threads, at most for that long, the time to end: the jobs have all been given up when the
/// program ends, and a thread that still cancels what the print system made of one would end with the
/// program, leaving the job in its queue. False, and logged, when some were still at work.
bool letJobsEnd(std::chrono::milliseconds within);

/// A question whether the print system answers at all, asked on a thread of its own over a connection of its
/// own. Qt's printer and print dialog ask the print system over the library's default connection, which
/// waits for as long as the print system takes, and with it the whole window, so they are let ask only once
/// it has answered here.
class PrintSystemQuestion {
public:
    /// Calls `answered` on this thread: with true once the print system has answered, or at once when there
    /// is none to reach, which Qt finds out at once too; with false when it has been silent for as long as a
    /// print job may wait for it, which gives the question up.
    explicit PrintSystemQuestion(std::function<void(bool answered)> answered);
    PrintSystemQuestion(const PrintSystemQuestion&) = delete;
    /// Gives the question up, and nothing is called.
    ~PrintSystemQuestion();

private:
    std::shared_ptr<QueueSending::Shared> m_shared;
};

} // namespace platform::system
