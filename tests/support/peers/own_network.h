#pragma once

#include "support/peers/child_process.h"

#include <QString>

#include <gtest/gtest.h>
#include <sys/types.h>

namespace support {

/// A network of the test process's own, with a loopback alone, in which a test may hold any port, such as
/// the one that the program looks for its server at. The process enters it when one is first made, and
/// stays there: Qt's requests run on a thread that stays in the network where it began, so make it before
/// the process's first request, as in a test that ctest runs in a process of its own. It takes root.
class OwnNetwork {
public:
    OwnNetwork();

    /// Empty when the process is in its own network; else why not, and the test should skip.
    QString failure() const { return m_failure; }

private:
    QString m_failure;
};

/// A program of another account, which no name stands for, listening at an address of loopback, or at any
/// with "::", which takes IPv4 connections too unless it is IPv6's alone. It reads whatever comes and
/// answers each connection with a 200 and "0", as if it were our server. Starting it takes root.
class StrangerPeer {
public:
    static constexpr uid_t uid = 4321;

    enum class Stack { Dual, IPv6Only };

    StrangerPeer(const QString& host, int port, Stack stack = Stack::Dual);

    /// The bytes that have come so far, in all.
    qint64 received();

private:
    ChildProcess m_process;
};

} // namespace support

/// Skips the test unless it has a network of its own, saying why.
#define SKIP_WITHOUT_OWN_NETWORK(network)                                                                    \
    if (!(network).failure().isEmpty())                                                                      \
    GTEST_SKIP() << "Needs a network of its own: " << (network).failure().toStdString()
