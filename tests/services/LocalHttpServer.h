#pragma once

// A tiny HTTP/1.0 server on a free loopback port for tests of real
// requests: every request gets the reply that the test's handler gives for
// its path, or, for a hanging reply, no answer at all until the server stops.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

struct HttpReply {
    int status = 200;
    std::string body;
    bool hang = false;  // read the request, never answer
    std::string location{};  // sent as the Location header when not empty
};

class LocalHttpServer {
public:
    explicit LocalHttpServer(std::function<HttpReply(const std::string& path)> handler)
        : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on the loopback interface");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~LocalHttpServer() {
        stopping_ = true;
        thread_.join();
        for (int connection : hanging_) ::close(connection);
        ::close(listener_);
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The paths (with query) requested so far, in order.
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    void serve() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection >= 0) answer(connection);
        }
    }

    void answer(int connection) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard lock(mutex_);
            paths_.push_back(path);
        }
        const HttpReply reply = handler_(path);
        if (reply.hang) {
            hanging_.push_back(connection);
            return;
        }
        const std::string location = reply.location.empty() ? "" : "Location: " + reply.location + "\r\n";
        const std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " Reply\r\n" + location +
                                 "Content-Length: " + std::to_string(reply.body.size()) +
                                 "\r\nConnection: close\r\n\r\n";
        sendAll(connection, head + reply.body);
        ::close(connection);
    }

    static void sendAll(int connection, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    std::function<HttpReply(const std::string&)> handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::vector<int> hanging_;  // touched by the serving thread only until it is joined
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
};

}  // namespace services_test
