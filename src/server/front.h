#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class TaskQueue;
} // namespace httplib

namespace server {

/// What a request's body may hold at most, once its transfer coding is undone.
constexpr size_t largestBody = size_t(16) << 20;

/// The connections' side of the server: one thread takes every connection, gathers its request whole within
/// deadlines and only then hands it to a worker, and writes the worker's answer back before it hangs up.
/// A client that sends slowly or not at all so holds a little memory for a while, and never a worker.
class Front {
public:
    /// A request as it came, for a worker to answer.
    struct Request {
        std::string_view bytes;
        /// It did not come whole in time: the bytes are its head and what came of its body, or, when the head
        /// was cut, its first line alone.
        bool late = false;
        /// The client was told to go on with its body, so the answer must not tell it again.
        bool continued = false;
        int socket = -1; ///< For the addresses; it is the front's to read and write.
    };
    /// Runs on a worker. The bytes to send back.
    using Answerer = std::function<std::string(const Request&)>;

    /// Serves what connects to the listening socket, which stays the caller's, until destruction. A head
    /// whose first line has not come whole at its deadline gets the late answer.
    Front(int listener, Answerer answerer, std::unique_ptr<httplib::TaskQueue> workers,
          std::string lateAnswer);
    /// Lets the requests under way finish, and drops those still coming.
    ~Front();

private:
    struct Connection;

    void run();
    void accept();
    /// Of those whose request is still coming.
    Connection* oldestComing() const;
    void receive(Connection& connection);
    /// Tells whether the request is whole, or can be answered as it is.
    bool isGathered(Connection& connection);
    void readHead(Connection& connection);
    void handOver(Connection& connection, bool late);
    void handOverCutHead(Connection& connection);
    void takeAnswers();
    void startWriting(Connection& connection, std::string answer);
    void send(Connection& connection);
    void expire();
    void close(Connection& connection);
    void recount(Connection& connection);
    void watch(const Connection& connection, unsigned events);
    void watchListener(bool on);
    void resumeReading();
    int msUntilNextDeadline() const;

    int m_listener;
    int m_epoll;
    int m_wake;
    Answerer m_answerer;
    std::unique_ptr<httplib::TaskQueue> m_workers;
    const std::string m_lateAnswer;
    std::map<int, std::unique_ptr<Connection>> m_connections; ///< By their sockets.
    size_t m_held = 0; ///< Bytes that all the connections' buffers take.
    bool m_accepting = true;
    std::chrono::steady_clock::time_point m_acceptAgain;

    std::mutex m_mutex;
    std::vector<std::pair<Connection*, std::string>> m_answered; ///< Under the mutex.
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

} // namespace server
