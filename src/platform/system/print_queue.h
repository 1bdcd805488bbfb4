#pragma once

#include <QByteArray>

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

/// Sends the PDF to the queue as one job, and reads every answer. False, with the reason logged, unless the
/// print system took the whole document; a job that it took in part is cancelled. The print system's library
/// is loaded on the first call, so that a run without a print never loads it.
bool sendToQueue(const QueueJob& job, const QByteArray& pdf);

} // namespace platform::system
