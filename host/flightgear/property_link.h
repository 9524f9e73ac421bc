// The cockpit's line to FlightGear's property server (fgfs --props=...): one
// TCP connection in the server's "data" mode, where "get PATH" answers one line
// holding the value and "set PATH VALUE" answers nothing.
//
// FlightGear serves the socket in its main loop, a few to a few dozen times a
// second, so a round trip takes one or two of its frames. The link therefore
// never asks for one value and waits: it sends every path of a round in one
// write and reads the answers as they come, with up to two rounds in flight,
// so a complete set of values arrives once per FlightGear frame. Each round is
// framed by a number the link sets and reads back ("set /vk42/round N", the
// gets, "get /vk42/round"); a round whose last line is not its number is thrown
// away and the link finds its place again, so a server that answers with more
// or fewer lines, or with garbage, cannot shift values onto the wrong paths.
//
// Nothing blocks: connecting, sending and receiving are non-blocking and
// pump() waits at most as long as it is told. Refused, unreachable, closed or
// silent servers are retried every second; what happens is told through the
// message sink, once per change, with progress while FlightGear starts up.
// After the first round nothing allocates.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vkfg {

class PropertyLink {
public:
    enum class State { Disconnected, Connecting, Waiting, Live };

    PropertyLink(std::string host, uint16_t port);
    ~PropertyLink();
    PropertyLink(const PropertyLink&) = delete;
    PropertyLink& operator=(const PropertyLink&) = delete;

    // The paths asked for once on every (re)connection, before any round:
    // their answers stay as text (hello()).
    void set_hello(std::vector<std::string> paths);
    // The paths of every round; their answers are read as numbers ("true" and
    // "false" as 1 and 0). Takes effect with the next round.
    void set_round(std::vector<std::string> paths);
    // A value to set, sent before the next round (numbers as the shortest text
    // that reads back the same).
    void set(std::string_view path, double value);
    void set(std::string_view path, bool value);

    // Connects, sends and receives for at most `wait` seconds of the wall clock;
    // returns true when a round completed (values() holds it). `now` is the
    // caller's wall clock in seconds.
    bool pump(double wait, double now);

    State state() const { return state_; }
    bool hello_done() const { return hello_done_; }
    const std::vector<std::string>& hello() const { return hello_answers_; }
    // The last complete round: one value per round path, and whether the
    // server gave a number for it (an unknown path answers with an error line).
    std::span<const double> values() const { return values_; }
    std::span<const uint8_t> valid() const { return valid_; }
    uint64_t rounds() const { return rounds_; }
    uint64_t connections() const { return connections_; }
    // Lines the link could not use since it started.
    uint64_t garbage() const { return garbage_; }
    // Drops the connection (the next pump reconnects).
    void disconnect(const std::string& why);

    // Without a socket, for fuzzing and benchmarks: acts as if a connection was
    // just made; feed() then hands it what the server would have sent, and
    // what the link sends is dropped.
    void connect_offline(double now);
    void feed(std::string_view bytes);
    // The number the next round's last line must carry (0 when none is awaited).
    uint64_t awaited_mark() const { return resync_mark_ != 0 ? resync_mark_ : flying_ > 0 ? in_flight_[0] : 0; }
    std::size_t round_size() const { return round_paths_.size(); }

    void set_message_sink(std::function<void(const std::string&)> sink) { message_ = std::move(sink); }
    std::string where() const;

    // Timing, seconds; tests shorten them.
    double retry_after = 1.0;        // between connection attempts
    double progress_every = 10.0;    // while waiting for the first answer
    double silent_after = 10.0;      // a live server that has answered nothing for this long is reported
    double garbage_limit_seconds = 10.0;  // no valid round for this long while lines come: not FlightGear

private:
    void tell(const std::string& line);
    void start_connect(double now);
    void on_connected(double now);
    void send_hello();
    void flush();
    void receive(double now);
    bool line(std::string_view text, double now);
    void send_round();
    void resync();
    bool process_lines(double now);
    void append(std::string_view text);

    std::string host_;
    uint16_t port_;
    int fd_ = -1;
    bool offline_ = false;
    State state_ = State::Disconnected;
    std::function<void(const std::string&)> message_;
    std::string last_message_;

    std::vector<std::string> hello_paths_, round_paths_;
    std::vector<std::string> hello_answers_;
    std::string round_text_;  // the gets of a round, built once per path list
    bool hello_done_ = false;
    std::vector<double> values_, pending_values_;
    std::vector<uint8_t> valid_, pending_valid_;

    std::vector<char> out_;   // bytes not yet sent
    std::size_t out_used_ = 0;
    std::vector<char> in_;    // bytes received, not yet a whole line
    std::size_t in_used_ = 0;

    // rounds in flight: their numbers, oldest first; lines of the oldest so far
    uint64_t next_round_ = 1;
    uint64_t in_flight_[2] = {0, 0};
    int flying_ = 0;
    std::size_t lines_of_oldest_ = 0;
    bool in_hello_ = false;
    uint64_t resync_mark_ = 0;  // nonzero: skip lines until this number comes back

    uint64_t rounds_ = 0, connections_ = 0, garbage_ = 0;
    double next_attempt_ = 0, connect_started_ = 0, last_progress_ = 0, last_answer_ = 0, last_round_ = 0;
    bool silent_told_ = false;
    uint64_t bad_lines_ = 0;       // garbage since the last good round
    double waiting_since_ = -1;    // first failed attempt since FlightGear last answered
};

}  // namespace vkfg
