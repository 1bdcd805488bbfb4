// What asking the kernel about the server's port costs the program, however many connections other accounts
// hold: the look at the listening sockets before the browser is given an address, and the check of a
// connection's other end before a request goes. Run it in a network of its own, beside those connections
// (scripts/measure_port_check). Asks each question ROUNDS times (2000 by default) and prints the median and
// the 99th percentile, in microseconds.

#include "platform/listeners.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int port = 8734;
int rounds = 2000;

void measure(const char* name, const std::function<bool()>& ask)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const bool right = ask();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!right) {
            std::printf("%s: a wrong answer\n", name);
            return;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f us, 99th percentile %.1f us\n", name, times[times.size() / 2],
                times[times.size() * 99 / 100]);
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount > 1)
        rounds = std::max(1, std::atoi(arguments[1]));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 8) != 0 ||
        connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::perror("the server's own socket");
        return 1;
    }
    const QUrl server(QString("http://127.0.0.1:%1/").arg(port));
    measure("listening sockets", [&] { return platform::listenerAt(server) == platform::Listener::Trusted; });
#ifndef LISTENERS_ONLY
    measure("a connection's other end", [&] { return platform::peerOf(client) == platform::Peer::Trusted; });
#endif
    close(client);
    close(listener);
    return 0;
}
