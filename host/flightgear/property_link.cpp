/*
 * Keeps a TCP connection to FlightGear's property server and reads a fixed list of properties in
 * numbered rounds. Each round is "set /vk42/round N", one get per path, then "get /vk42/round",
 * which the server answers with N; that closes the round. At most two rounds are in flight, and a
 * hello round of text answers comes first on each connection. pump() drives connecting, receiving,
 * line parsing, sending and sleeping, and reports when a round completes; values_ and valid_ then
 * hold its numbers. Any line that breaks the count starts a resync: everything is ignored until a
 * fresh mark comes back. In offline mode, feed() supplies the bytes and output is discarded.
 */
#include "host/flightgear/property_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vkfg {

namespace {

// When the buffer fills with no newline, receive() and feed() drop its contents and resync.
constexpr std::size_t IN_CAPACITY = 64 * 1024;    // one line longer than this is garbage
// send_round() holds back once more than half of this is waiting, so control sets still have room.
constexpr std::size_t OUT_CAPACITY = 256 * 1024;  // rounds are not sent while this much waits
constexpr const char* MARK_PATH = "/vk42/round";

double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Strips the '\r' of the server's "\r\n" endings, as well as spaces and tabs.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A property value as a number: FlightGear writes doubles with '.', booleans
// as true/false; anything else (an error line for a path it does not have) is none.
bool parse_value(std::string_view s, double* out) {
    s = trim(s);
    if (s == "true") {
        *out = 1;
        return true;
    }
    if (s == "false") {
        *out = 0;
        return true;
    }
    // std::from_chars takes no leading '+', so it is skipped here. from_chars does accept "inf"
    // and "nan", which the isfinite check below rejects.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Matches the echoed round mark exactly: "42\r" trims to "42" and equals 42, but "42.0" or "42x"
// fails because the whole text must be consumed.
bool equals_number(std::string_view s, uint64_t n) {
    s = trim(s);
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v == n;
}

}  // namespace

// Both buffers are sized once here; out_used_ and in_used_ count how much of each is in use.
PropertyLink::PropertyLink(std::string host, uint16_t port) : host_(std::move(host)), port_(port) {
    out_.resize(OUT_CAPACITY);
    in_.resize(IN_CAPACITY);
}

PropertyLink::~PropertyLink() {
    if (fd_ >= 0) ::close(fd_);
}

std::string PropertyLink::where() const { return host_ + ":" + std::to_string(port_); }

// Repeats of the last message are dropped, so a retry loop does not flood the sink. Callers clear
// last_message_ when they want the line printed again.
void PropertyLink::tell(const std::string& line) {
    if (line == last_message_) return;
    last_message_ = line;
    if (message_) {
        message_(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void PropertyLink::set_hello(std::vector<std::string> paths) { hello_paths_ = std::move(paths); }

// The round's request text is built once here and sent as it is on every round. The pending arrays
// are sized to match, so line() can index them by answer position.
void PropertyLink::set_round(std::vector<std::string> paths) {
    round_paths_ = std::move(paths);
    round_text_.clear();
    for (const std::string& p : round_paths_) {
        round_text_ += "get ";
        round_text_ += p;
        round_text_ += "\r\n";
    }
    pending_values_.assign(round_paths_.size(), 0.0);
    pending_valid_.assign(round_paths_.size(), 0);
}

void PropertyLink::append(std::string_view text) {
    // The whole text is dropped or the whole text is kept, so a partial command never reaches the
    // server.
    if (text.size() > out_.size() - out_used_) return;  // a server that reads nothing loses the newest sets
    std::memcpy(out_.data() + out_used_, text.data(), text.size());
    out_used_ += text.size();
}

void PropertyLink::set(std::string_view path, double value) {
    // Sets are dropped while there is no usable connection. Output queued before on_connected
    // would be cleared by it anyway.
    if ((fd_ < 0 && !offline_) || state_ == State::Connecting) return;
    char line[300];
    // With at most 200 bytes of path and 40 of number, the line fits in 300 bytes. std::to_chars
    // writes the shortest text that reads back to the same double, and a non-finite value is sent
    // as 0.
    if (path.size() > 200) return;
    char number[40];
    auto [end, ec] = std::to_chars(number, number + sizeof number, std::isfinite(value) ? value : 0.0);
    if (ec != std::errc()) return;
    int n = std::snprintf(line, sizeof line, "set %.*s %.*s\r\n", static_cast<int>(path.size()), path.data(),
                          static_cast<int>(end - number), number);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof line) append({line, static_cast<std::size_t>(n)});
}

void PropertyLink::set(std::string_view path, bool value) {
    if ((fd_ < 0 && !offline_) || state_ == State::Connecting) return;
    char line[300];
    if (path.size() > 200) return;
    int n = std::snprintf(line, sizeof line, "set %.*s %s\r\n", static_cast<int>(path.size()), path.data(),
                          value ? "true" : "false");
    if (n > 0 && static_cast<std::size_t>(n) < sizeof line) append({line, static_cast<std::size_t>(n)});
}

// Everything tied to the connection goes: rounds in flight, any resync, the hello and buffered
// bytes. The next connection therefore starts over with a hello. Clearing offline_ here is why
// connect_offline sets it only after calling this.
void PropertyLink::disconnect(const std::string& why) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    offline_ = false;
    state_ = State::Disconnected;
    flying_ = 0;
    resync_mark_ = 0;
    hello_done_ = false;
    out_used_ = in_used_ = 0;
    if (!why.empty()) tell(why);
}

void PropertyLink::start_connect(double now) {
    // next_attempt_ is set before any failure path, so each early return waits retry_after before
    // the next try.
    next_attempt_ = now + retry_after;
    addrinfo hints{};
    // The lookup asks for IPv4 addresses only, and the port must be numeric.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string port = std::to_string(port_);
    int rc = ::getaddrinfo(host_.c_str(), port.c_str(), &hints, &found);
    if (rc != 0 || found == nullptr) {
        tell("flightgear: cannot find the host \"" + host_ + "\" (" + ::gai_strerror(rc) + "); trying again");
        return;
    }
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, std::min<std::size_t>(sizeof address, found->ai_addrlen));
    ::freeaddrinfo(found);
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        tell(std::string("flightgear: no socket: ") + std::strerror(errno));
        return;
    }
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    connect_started_ = now;
    // The socket is non-blocking, so EINPROGRESS is the usual result. pump() then finishes the
    // connect by polling for POLLOUT and reading SO_ERROR.
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        on_connected(now);
    } else if (errno == EINPROGRESS) {
        state_ = State::Connecting;
    } else {
        int e = errno;
        ::close(fd_);
        fd_ = -1;
        tell("flightgear: no FlightGear at " + where() + " (" + std::strerror(e) +
             "); trying again every second. Start it with --props=socket,bi,60,,PORT,tcp");
    }
}

void PropertyLink::on_connected(double now) {
    // Per-connection counters restart here, so timeouts and the garbage limit measure from this
    // moment.
    state_ = State::Waiting;
    ++connections_;
    out_used_ = in_used_ = 0;
    flying_ = 0;
    lines_of_oldest_ = 0;
    resync_mark_ = 0;
    hello_done_ = false;
    connect_started_ = last_progress_ = last_answer_ = last_round_ = now;
    silent_told_ = false;
    bad_lines_ = 0;
    tell("flightgear: connected to " + where() + "; waiting for FlightGear to answer");
    // "data" puts the server in data mode, so each get is answered by the bare value that
    // parse_value reads.
    append("data\r\n");
    send_hello();
}

// The hello goes out framed like a round.
void PropertyLink::send_hello() {
    char mark[80];
    in_hello_ = true;
    // The hello takes a mark number from the same counter as rounds, so its echo cannot be
    // mistaken for a later round's.
    uint64_t n = next_round_++;
    int len = std::snprintf(mark, sizeof mark, "set %s %llu\r\n", MARK_PATH, static_cast<unsigned long long>(n));
    append({mark, static_cast<std::size_t>(len)});
    for (const std::string& p : hello_paths_) {
        append("get ");
        append(p);
        append("\r\n");
    }
    len = std::snprintf(mark, sizeof mark, "get %s\r\n", MARK_PATH);
    append({mark, static_cast<std::size_t>(len)});
    // One string slot per hello path. line() fills them in order, and hello_done_ marks them
    // complete.
    hello_answers_.assign(hello_paths_.size(), std::string());
    in_flight_[0] = n;
    flying_ = 1;
    lines_of_oldest_ = 0;
}

void PropertyLink::send_round() {
    // No round starts before the hello completes, during a resync, or while two are in flight.
    // in_flight_ has only two slots.
    if (!hello_done_ || resync_mark_ != 0 || flying_ >= 2 || round_paths_.empty()) return;
    if (out_used_ > OUT_CAPACITY / 2) return;  // the server is not reading
    char mark[80];
    uint64_t n = next_round_++;
    int len = std::snprintf(mark, sizeof mark, "set %s %llu\r\n", MARK_PATH, static_cast<unsigned long long>(n));
    append({mark, static_cast<std::size_t>(len)});
    append(round_text_);
    len = std::snprintf(mark, sizeof mark, "get %s\r\n", MARK_PATH);
    append({mark, static_cast<std::size_t>(len)});
    // With two rounds in flight, in_flight_[0] is the older one, whose answers line() is counting.
    in_flight_[flying_++] = n;
}

void PropertyLink::resync() {
    // Rounds in flight are abandoned, and their answers will be ignored as lines before the resync
    // mark. A hello in progress is forgotten too; line() sends a new one when the mark returns.
    flying_ = 0;
    lines_of_oldest_ = 0;
    in_hello_ = false;
    resync_mark_ = next_round_++;
    char mark[80];
    int len = std::snprintf(mark, sizeof mark, "set %s %llu\r\nget %s\r\n", MARK_PATH,
                            static_cast<unsigned long long>(resync_mark_), MARK_PATH);
    append({mark, static_cast<std::size_t>(len)});
}

void PropertyLink::connect_offline(double now) {
    // Offline mode behaves as a fresh connection, so a hello and a "data" line are queued, then
    // discarded by flush().
    disconnect("");
    offline_ = true;
    on_connected(now);
}

void PropertyLink::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        if (in_used_ == in_.size()) {
            ++garbage_;
            ++bad_lines_;
            in_used_ = 0;
            resync();
        }
        // Bytes are copied in pieces, so input larger than the buffer is split the same way as in
        // receive().
        std::size_t n = std::min(bytes.size(), in_.size() - in_used_);
        std::memcpy(in_.data() + in_used_, bytes.data(), n);
        in_used_ += n;
        bytes.remove_prefix(n);
    }
}

bool PropertyLink::process_lines(double now) {
    bool completed = false;
    std::size_t begin = 0;
    // Each line is passed without its '\n'; trim() in the parsers removes the '\r'. The scan stops
    // if the link is neither connected nor offline.
    for (std::size_t i = 0; i < in_used_ && (fd_ >= 0 || offline_); ++i) {
        if (in_[i] != '\n') continue;
        if (line({in_.data() + begin, i - begin}, now)) completed = true;
        begin = i + 1;
    }
    // A partial last line is moved to the front, to be completed by later bytes.
    if ((fd_ >= 0 || offline_) && begin > 0) {
        std::memmove(in_.data(), in_.data() + begin, in_used_ - begin);
        in_used_ -= begin;
    }
    return completed;
}

void PropertyLink::flush() {
    // Offline, there is no socket, so queued output is discarded.
    if (offline_) {
        out_used_ = 0;
        return;
    }
    std::size_t sent = 0;
    while (sent < out_used_) {
        ssize_t n = ::send(fd_, out_.data() + sent, out_used_ - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        // On EAGAIN the unsent rest stays queued for the next call. A zero return or any other
        // error ends the connection.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        std::memmove(out_.data(), out_.data() + sent, out_used_ - sent);
        out_used_ -= sent;
        disconnect("flightgear: lost FlightGear at " + where() + " (" + std::strerror(errno) +
                   "); waiting for it to come back");
        return;
    }
    if (sent > 0) {
        std::memmove(out_.data(), out_.data() + sent, out_used_ - sent);
        out_used_ -= sent;
    }
}

// One line from the server; true when it completed a round.
bool PropertyLink::line(std::string_view text, double now) {
    // Any line counts as an answer, so silence is judged from lines and not from completed rounds.
    last_answer_ = now;
    if (silent_told_) {
        silent_told_ = false;
        tell("flightgear: FlightGear at " + where() + " answers again");
    }
    // During a resync, every line is skipped until the mark's number comes back. Only then do
    // answers line up with requests again.
    if (resync_mark_ != 0) {
        if (equals_number(text, resync_mark_)) {
            resync_mark_ = 0;
            if (!hello_done_) send_hello();  // the hello was lost: ask again
        }
        return false;
    }
    // A line while nothing is in flight was never asked for.
    if (flying_ == 0) {
        ++garbage_;
        ++bad_lines_;
        resync();
        return false;
    }
    std::size_t expected = (in_hello_ ? hello_paths_.size() : round_paths_.size());
    // The first `expected` lines after a mark are the answers, in request order. For example, with
    // three round paths, lines one to three are values and the fourth must be the mark. A value
    // that does not parse is kept as invalid instead of breaking the round.
    if (lines_of_oldest_ < expected) {
        if (in_hello_) {
            hello_answers_[lines_of_oldest_].assign(trim(text));
        } else {
            double v = 0;
            bool ok = parse_value(text, &v);
            pending_valid_[lines_of_oldest_] = ok ? 1 : 0;
            if (ok) pending_values_[lines_of_oldest_] = v;
        }
        ++lines_of_oldest_;
        return false;
    }
    // The line after the answers must be the oldest round's number. Anything else means the count
    // has slipped.
    if (!equals_number(text, in_flight_[0])) {
        ++garbage_;
        ++bad_lines_;
        resync();
        return false;
    }
    lines_of_oldest_ = 0;
    in_flight_[0] = in_flight_[1];
    --flying_;
    last_round_ = now;
    bad_lines_ = 0;
    // A completed round resets waiting_since_, so a later "still no FlightGear" count starts from
    // that loss.
    waiting_since_ = -1;
    if (in_hello_) {
        in_hello_ = false;
        hello_done_ = true;
        // The hello completes without reporting a round: its answers are text in hello_answers_,
        // not values.
        state_ = State::Live;
        return false;
    }
    if (values_.size() != pending_values_.size()) {
        values_.assign(pending_values_.size(), 0.0);
        valid_.assign(pending_valid_.size(), 0);
    }
    // An invalid answer keeps the previous value in values_ but clears its valid_ flag.
    for (std::size_t i = 0; i < pending_values_.size(); ++i) {
        if (pending_valid_[i]) values_[i] = pending_values_[i];
        valid_[i] = pending_valid_[i];
    }
    ++rounds_;
    return true;
}

void PropertyLink::receive(double now) {
    // Reading continues until the socket would block, so one call empties what has arrived. The
    // buffer overflow case mirrors feed().
    while (fd_ >= 0) {
        if (in_used_ == in_.size()) {
            // a line longer than anything FlightGear sends
            ++garbage_;
            ++bad_lines_;
            in_used_ = 0;
            resync();
        }
        ssize_t n = ::recv(fd_, in_.data() + in_used_, in_.size() - in_used_, 0);
        if (n == 0) {
            disconnect("flightgear: FlightGear at " + where() + " closed the connection; waiting for it to come back");
            next_attempt_ = now + retry_after;
            return;
        }
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            int e = errno;
            disconnect("flightgear: lost FlightGear at " + where() + " (" + std::strerror(e) +
                       "); waiting for it to come back");
            next_attempt_ = now + retry_after;
            return;
        }
        in_used_ += static_cast<std::size_t>(n);
    }
}

// Returns true as soon as a round completes, or false once `wait` seconds of the steady clock have
// passed. t is the caller's `now` advanced by the elapsed time.
bool PropertyLink::pump(double wait, double now) {
    const double start = steady_seconds();
    bool completed = false;
    while (true) {
        double t = now + (steady_seconds() - start);
        // Offline, there is a single pass with no sleeping, since the bytes come from feed().
        if (offline_) {
            if (process_lines(t)) completed = true;
            send_round();
            flush();
            return completed;
        }
        if (state_ == State::Disconnected && t >= next_attempt_) {
            // waiting_since_ marks the start of this absence; a completed round resets it to -1.
            if (waiting_since_ < 0) waiting_since_ = last_progress_ = t;
            start_connect(t);
            if (state_ == State::Disconnected && t - last_progress_ >= progress_every) {
                last_progress_ = t;
                // Clearing the last message lets the progress line print even if its text repeats.
                last_message_.clear();
                tell("flightgear: still no FlightGear at " + where() + " (" +
                     std::to_string(static_cast<int>(t - waiting_since_)) + " s)");
            }
        }
        if (state_ == State::Connecting) {
            int error = 0;
            socklen_t len = sizeof error;
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 0) > 0) {
                ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len);
                if (error == 0) {
                    on_connected(t);
                } else {
                    disconnect("flightgear: no FlightGear at " + where() + " (" + std::strerror(error) +
                               "); trying again every second. Start it with --props=socket,bi,60,,PORT,tcp");
                    next_attempt_ = t + retry_after;
                }
            }
        }
        if (fd_ >= 0 && state_ != State::Connecting) {
            receive(t);
            if (process_lines(t)) completed = true;
        }
        if (fd_ >= 0 && state_ != State::Connecting) {
            if (state_ == State::Waiting && t - last_progress_ >= progress_every) {
                last_progress_ = t;
                last_message_.clear();
                tell("flightgear: still waiting for FlightGear at " + where() + " to answer (" +
                     std::to_string(static_cast<int>(t - connect_started_)) + " s; its start takes a minute or more)");
            }
            if (state_ == State::Live && !silent_told_ && t - last_answer_ >= silent_after) {
                silent_told_ = true;
                tell("flightgear: FlightGear at " + where() + " has answered nothing for " +
                     std::to_string(static_cast<int>(t - last_answer_)) + " s; waiting");
            }
            // If lines have been unusable for garbage_limit_seconds while the server still answers
            // within the last second, it is something other than FlightGear. The next try waits
            // five times longer.
            if (bad_lines_ > 0 && t - last_round_ >= garbage_limit_seconds && t - last_answer_ < 1.0) {
                uint64_t lines = bad_lines_;
                disconnect("flightgear: the server at " + where() +
                           " does not answer like FlightGear's property server (" + std::to_string(lines) +
                           " lines it could not use so far); trying again in a while");
                next_attempt_ = t + 5 * retry_after;
            }
        }
        if (fd_ >= 0 && state_ != State::Connecting) {
            send_round();
            flush();
        }
        double left = wait - (steady_seconds() - start);
        if (completed || left <= 0) return completed;
        // sleep until the socket has something, or the next thing to do
        pollfd p{fd_, static_cast<short>(state_ == State::Connecting ? POLLOUT : POLLIN), 0};
        if (fd_ >= 0 && out_used_ > 0 && state_ != State::Connecting) p.events |= POLLOUT;
        double until = left;
        // While disconnected, the sleep ends at the next connection attempt. The cap of 0.25 s
        // keeps progress messages and timeouts checked.
        if (state_ == State::Disconnected) until = std::min(left, std::max(0.0, next_attempt_ - t));
        // Rounding up keeps a tiny positive wait from becoming a 0 ms poll that would spin: 0.0004
        // s becomes 1 ms.
        int ms = static_cast<int>(std::ceil(std::min(until, 0.25) * 1000.0));
        // With no socket, poll on no descriptors is only a sleep.
        if (fd_ >= 0) {
            ::poll(&p, 1, ms);
        } else {
            ::poll(nullptr, 0, ms);
        }
    }
}

}  // namespace vkfg
