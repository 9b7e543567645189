// A tiny HTTP/1.0 server for tests: listens on 127.0.0.1 only (a free port), answers each
// request from a table of canned routes, and stops by itself after `lifetime` even if a test
// forgets it. One connection at a time; every socket call is bounded by a short poll.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace support {

// The constructor opens the socket and starts one thread, which accepts and answers until stop_ or
// the deadline. The test's thread shares three things with it: routes_ under mutex_, and the
// atomics stop_ and requests_.
class HttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        /// Sent as a Location header (with status 302 unless set otherwise).
        std::string location;
        /// Accept the request and never answer (until the server stops).
        bool hang = false;
        /// Wait this long before answering.
        int delayMs = 0;

        static Route ok(std::string body, int delayMs = 0) {
            Route r;
            r.body = std::move(body);
            r.delayMs = delayMs;
            return r;
        }
        static Route answer(int code, std::string body) {
            Route r = ok(std::move(body));
            r.status = code;
            return r;
        }
        static Route redirect(std::string to) {
            Route r;
            r.status = 302;
            r.location = std::move(to);
            return r;
        }
        static Route hanging() {
            Route r;
            r.hang = true;
            return r;
        }
    };

    // The socket listens before the constructor returns, so a client may connect at once; the
    // connection waits in the queue until the thread accepts it.
    explicit HttpServer(std::chrono::seconds lifetime = std::chrono::seconds(30)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname() below reads back which one, for
        // url().
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Set before the thread starts and not changed afterwards, so alive() can read it without
        // a lock.
        deadline_ = std::chrono::steady_clock::now() + lifetime;
        thread_ = std::thread([this] { serve(); });
    }
    // The thread is joined before the socket is closed, so it never polls a closed descriptor. Its
    // waits are short slices that recheck alive(), so the join is brief even during a hanging or
    // delayed answer.
    ~HttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // May be called while the server runs. A path set again replaces the old route for later
    // requests.
    void route(const std::string& path, Route r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    bool alive() const { return !stop_ && std::chrono::steady_clock::now() < deadline_; }

    void serve() {
        while (alive()) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            answer(c);
            ::close(c);
        }
    }

    void answer(int c) {
        std::string request;
        char buf[2048];
        // Reads up to the blank line that ends the headers, or until 16384 bytes have come. A
        // request body is not waited for.
        while (alive() && request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, size_t(n));
        }
        // Counted before the lookup, so unknown paths and hanging routes count too.
        ++requests_;
        // The path lies between the first two spaces: in "GET /a HTTP/1.0" they are at 3 and 6,
        // which gives "/a". With fewer than two spaces the path is "/".
        const size_t s = request.find(' '), e = request.find(' ', s + 1);
        const std::string path = s == std::string::npos || e == std::string::npos ? "/" : request.substr(s + 1, e - s - 1);
        Route r;
        {
            // The route is copied under the lock and used after it, so a long delay or a hanging
            // answer does not block route().
            std::lock_guard lock(mutex_);
            auto it = routes_.find(path);
            if (it == routes_.end()) r = Route::answer(404, "not found");
            else r = it->second;
        }
        if (r.hang) {
            while (alive()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return;
        }
        // Waits in slices of 10 ms so that a stop cuts the delay short; 25 ms becomes three
        // slices.
        for (int waited = 0; waited < r.delayMs && alive(); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        int status = r.status;
        std::string head;
        if (!r.location.empty()) {
            // 200 is the default, so it counts as "not set" here; any other status is kept beside
            // the Location header.
            if (status == 200) status = 302;
            head += "Location: " + r.location + "\r\n";
        }
        const std::string out = "HTTP/1.0 " + std::to_string(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                                std::to_string(r.body.size()) + "\r\n" + head + "Connection: close\r\n\r\n" + r.body;
        size_t sent = 0;
        while (sent < out.size() && alive()) {
            pollfd p{c, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            // Without MSG_NOSIGNAL, a client that has hung up would raise SIGPIPE and end the test
            // program. send() may also take just a part, hence the loop over what is left.
            const ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::thread thread_;
};

} // namespace support
