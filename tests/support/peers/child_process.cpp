/*
 * Runs a program beside the test, reads its output, sends it signals and collects its exit code.
 * The constructor returns once the program has started. stop() asks it to end and then relies on
 * wait(), which kills it if it does not go in time.
 */
#include "support/peers/child_process.h"

#include <sys/prctl.h>

#include <csignal>
#include <stdexcept>

namespace support {

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, const Environment& variables)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    // These go before the caller's variables are applied, so a test can still set them.
    environment.remove("VANTOSCOPE_SMTP_USER");
    environment.remove("VANTOSCOPE_SMTP_PASSWORD");
    for (const auto& [name, value] : variables.asKeyValueRange()) {
        if (value.isNull())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    m_process.setProcessEnvironment(environment);
    m_process.setChildProcessModifier([] {
        // The kernel kills the program when the thread that started it ends, even in a crash.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A signal ignored here would stay ignored in the program; it starts as it would from a shell.
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
    });
    m_process.start(program, arguments);
    if (!m_process.waitForStarted())
        throw std::runtime_error("Cannot start " + program.toStdString());
}

QString ChildProcess::readLine()
{
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead())
            throw std::runtime_error(
                (m_process.program() + " says nothing; its log: " + log()).toStdString());
    }
    return m_process.readLine().trimmed();
}

QString ChildProcess::log()
{
    // Takes in what the pipe holds without blocking. Reading empties the buffer, so m_log keeps
    // the earlier output.
    m_process.waitForReadyRead(0);
    return m_log += m_process.readAllStandardError();
}

int ChildProcess::wait()
{
    // A program still running after 30 seconds is killed, and then gives -1 too.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished()) {
        m_process.kill();
        m_process.waitForFinished();
    }
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void ChildProcess::signal(int number) const
{
    if (m_process.state() != QProcess::NotRunning)
        ::kill(pid_t(m_process.processId()), number);
}

int ChildProcess::stop(int againAfter)
{
    m_process.terminate();
    // An interval of 500 allows up to 60 rounds, 30 seconds in all; 0 skips the loop.
    for (int waited = 0; againAfter > 0 && waited < 30'000; waited += againAfter) {
        if (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(againAfter))
            break;
        m_process.terminate();
    }
    return wait();
}

} // namespace support
