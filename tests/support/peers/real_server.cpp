#include "support/peers/real_server.h"

#include <gtest/gtest.h>

namespace support {

QString RealServer::program()
{
    return SERVER_PROGRAM;
}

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
