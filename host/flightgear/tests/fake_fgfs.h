// A small property server on loopback that speaks like fgfs --props: lines of
// "data", "get PATH" (one line back: the value, or an error line for a path it
// lacks) and "set PATH VALUE" (nothing back), served in "frames" like
// FlightGear's main loop. Tests set properties, advance its clock, make it
// close, go silent or talk garbage.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fgtest {

// Serves one client at a time from a background thread. The test thread changes properties and
// behaviour through the mutex-guarded members and the atomics, and run() picks the changes up on
// its next frame. Answers go out once per frame, so a client's request waits at least one frame
// for its reply.
class FakeFgfs {
public:
    // port 0: any free port
    explicit FakeFgfs(uint16_t port = 0, double frame_seconds = 0.01) : frame_(frame_seconds) {
        // If bind fails, listen_fd_ stays -1, ok() turns false and no thread starts, so tests
        // check ok() before they trust port().
        listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, which getsockname below reads back into
        // port_.
        a.sin_port = htons(port);
        if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(listen_fd_);
            listen_fd_ = -1;
            return;
        }
        ::listen(listen_fd_, 4);
        socklen_t len = sizeof a;
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // The thread starts last, once the socket listens and port_ is known, so run() never sees
        // a half-built server.
        thread_ = std::thread([this] { run(); });
    }
    ~FakeFgfs() { stop(); }

    bool ok() const { return listen_fd_ >= 0; }
    uint16_t port() const { return port_; }
    // Can run twice, from a test and again from the destructor: joinable() and the fd check make
    // the second call do nothing. stop_ is raised before the join, and run() notices it within one
    // 10 ms poll or one frame.
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listen_fd_ >= 0) ::close(listen_fd_);
        listen_fd_ = -1;
    }

    void put(const std::string& path, const std::string& value) {
        std::lock_guard<std::mutex> lock(mutex_);
        props_[path] = value;
    }
    // Numbers are stored as text in the same %.10g form that answers carry.
    void put(const std::string& path, double value) { put(path, number(value)); }
    std::string get(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = props_.find(path);
        // An absent path and a path set to an empty value both give ""; has() tells them apart.
        return it == props_.end() ? std::string() : it->second;
    }
    bool has(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return props_.count(path) != 0;
    }
    // Seconds of simulated time added every frame (0: the clock stands).
    void set_time_step(double seconds) { time_step_ = seconds; }
    void set_silent(bool silent) { silent_ = silent; }
    // Every answer line replaced by this text (empty: answer properly).
    void set_garbage(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        garbage_ = text;
    }
    // One extra line sent before the next answer.
    void inject_line(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        inject_ = text;
    }
    // Only a flag: the client is closed on the server thread's next pass, without reading what it
    // had sent.
    void drop_client() { drop_ = true; }
    int connections() const { return connections_; }
    std::vector<std::string> sets() {
        std::lock_guard<std::mutex> lock(mutex_);
        return sets_;
    }

    static std::string number(double v) {
        char b[64];
        // Ten significant digits with trailing zeros dropped: 2430 gives "2430", 0.1 gives "0.1",
        // 1e-12 gives "1e-12".
        std::snprintf(b, sizeof b, "%.10g", v);
        return b;
    }

private:
    void run() {
        int client = -1;
        std::string in;
        auto next = std::chrono::steady_clock::now();
        while (!stop_) {
            // With no client, waits up to 10 ms for one, then rechecks stop_. Unread input from
            // the previous client is discarded.
            if (client < 0) {
                pollfd p{listen_fd_, POLLIN, 0};
                if (::poll(&p, 1, 10) > 0) {
                    client = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
                    if (client >= 0) ++connections_;
                    in.clear();
                }
                continue;
            }
            if (drop_) {
                drop_ = false;
                ::close(client);
                client = -1;
                continue;
            }
            // Deadlines advance by a fixed step from the previous deadline, not from now. A late
            // frame therefore does not stretch the ones after it, and a thread that falls behind
            // runs frames back to back until it catches up.
            std::this_thread::sleep_until(next);
            // With the default 0.01 s frame, the step is 10000 µs.
            next += std::chrono::microseconds(static_cast<int64_t>(frame_ * 1e6));
            // The clock stands while silent. operator[] treats a missing elapsed-sec as "", which
            // atof reads as 0, so the clock then starts from time_step_.
            if (!silent_) {
                std::lock_guard<std::mutex> lock(mutex_);
                double t = std::atof(props_["/sim/time/elapsed-sec"].c_str());
                props_["/sim/time/elapsed-sec"] = number(t + time_step_);
            }
            char buffer[65536];
            // Drains everything that has already arrived without waiting (poll timeout 0). recv
            // returning 0 (peer closed) or an error ends the client.
            while (true) {
                pollfd p{client, POLLIN, 0};
                if (::poll(&p, 1, 0) <= 0) break;
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    ::close(client);
                    client = -1;
                    break;
                }
                in.append(buffer, static_cast<std::size_t>(n));
            }
            // While silent, requests pile up in `in`. They are all answered in the first frame
            // after the silence ends.
            if (client < 0 || silent_) continue;
            std::string out;
            std::size_t nl;
            // Only complete lines are handled. A trailing partial line stays in `in` for the next
            // frame.
            while ((nl = in.find('\n')) != std::string::npos) {
                std::string line = in.substr(0, nl);
                in.erase(0, nl + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                std::lock_guard<std::mutex> lock(mutex_);
                // The injected line goes out ahead of the reply to whatever line is handled next.
                // If that line is a set, which has no reply, the injected line goes out on its
                // own.
                if (!inject_.empty()) {
                    out += inject_ + "\r\n";
                    inject_.clear();
                }
                if (line.rfind("get ", 0) == 0) {
                    std::string path = line.substr(4);
                    auto it = props_.find(path);
                    // Mimics the server's error line for an unknown path, so an unknown path still
                    // costs exactly one answer line.
                    std::string answer = it == props_.end() ? "-ERR Node \"" + path + "\" not found." : it->second;
                    // Garbage replaces error lines as well as values, one line per get, so the
                    // line count stays right while every line is unusable.
                    out += (garbage_.empty() ? answer : garbage_) + "\r\n";
                } else if (line.rfind("set ", 0) == 0) {
                    // The path ends at the first blank after "set ". Everything after that blank
                    // is the value, blanks included. A set with no value changes nothing and is
                    // not recorded.
                    std::size_t blank = line.find(' ', 4);
                    if (blank != std::string::npos) {
                        props_[line.substr(4, blank - 4)] = line.substr(blank + 1);
                        // Records "PATH VALUE" in arrival order for tests to inspect.
                        sets_.push_back(line.substr(4));
                    }
                }
            }
            // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE,
            // which would kill the test process.
            if (!out.empty()) ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
        }
        if (client >= 0) ::close(client);
    }

    double frame_;
    int listen_fd_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
    // These atomics are read by run() without the mutex. Everything else shared goes through
    // mutex_.
    std::atomic<bool> stop_{false}, silent_{false}, drop_{false};
    std::atomic<double> time_step_{0.0};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::map<std::string, std::string> props_;
    std::vector<std::string> sets_;
    std::string garbage_, inject_;
};

}  // namespace fgtest
