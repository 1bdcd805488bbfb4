/*
 * Starts the server as a child process, takes its address from the first line it prints, and reads
 * its memory figures from /proc.
 */
#include "support/peers/real_server.h"

#include <QFile>

#include <gtest/gtest.h>

namespace support {

QString RealServer::program()
{
    return SERVER_PROGRAM;
}

qint64 RealServer::memory(const QByteArray& field) const
{
    QFile status(QString("/proc/%1/status").arg(processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon makes the whole name match; "VmRSS:    5120 kB" gives 5120.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).simplified().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The members' order matters: the folder must exist for dataDir(), and the process must run before
// its line is read.
RealServer::RealServer(const QStringList& arguments, const ChildProcess::Environment& variables)
    : m_process(
          program(),
          QStringList{"--listen", "127.0.0.1:0", "--data-dir", dataDir(), "--smtp", "smtp://127.0.0.1:1"} +
              arguments,
          variables),
      m_baseAddress(m_process.readLine().section(' ', -1))
{
}

RealServer::~RealServer()
{
    EXPECT_EQ(m_process.stop(), 0) << m_process.log().toStdString();
}

} // namespace support
