#pragma once

#include <QMap>
#include <QProcess>

namespace support {

/// A program that a test runs beside itself. It does not outlive the test, even one that crashes.
class ChildProcess {
public:
    using Environment = QMap<QString, QString>;

    /// The variables are added to the test's own, less any that would give a server a login. A null value
    /// takes the variable away.
    ChildProcess(const QString& program, const QStringList& arguments, const Environment& variables = {});
    ~ChildProcess() { stop(); }

    /// Waits for the next line of standard output. Throws, which fails the test, when none comes.
    QString readLine();
    /// All of standard error so far.
    QString log();
    /// Sends the signal, such as SIGSTOP.
    void signal(int number) const;
    /// Waits for the program to end by itself. Its exit code, or -1 when a signal ended it.
    int wait();
    /// Sends SIGTERM, then waits. With an interval, sends it again at each, for a program that can miss one.
    int stop(int againAfter = 0); ///< ms
    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
    QByteArray m_log;
};

} // namespace support
