/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP. The handler keeps the first signal in a
 * flag and writes one byte to a non-blocking pipe whose read end the owner can watch. The
 * destructor restores default handling and closes both ends.
 */
#include "host/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace vkhost {

namespace {

// Only the first signal is kept; later ones do not overwrite it.
volatile std::sig_atomic_t stop_signal = 0;
int wake_fd = -1;  // write end of the pipe

constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

void on_signal(int signal) {
    // write may change errno, so it is restored for the code the signal interrupted.
    const int saved = errno;
    if (stop_signal == 0) stop_signal = signal;
    if (wake_fd >= 0) {
        const char byte = 1;
        // full or broken pipe: the flag alone still stops the frame loop
        [[maybe_unused]] ssize_t n = ::write(wake_fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

StopSignals::StopSignals() {
    int fds[2];
    // If the pipe cannot be made both ends stay -1, and only the flag reports a signal.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        read_fd_ = fds[0];
        wake_fd = fds[1];
    }
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;  // the second signal takes its default course
    for (int s : SIGNALS) ::sigaction(s, &action, nullptr);
}

StopSignals::~StopSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // Handlers are reset before the write end is closed, so the handler never writes to a closed
    // or reused descriptor.
    for (int s : SIGNALS) ::sigaction(s, &action, nullptr);
    if (wake_fd >= 0) ::close(wake_fd);
    if (read_fd_ >= 0) ::close(read_fd_);
    wake_fd = -1;
    read_fd_ = -1;
}

int StopSignals::requested() const { return stop_signal; }

const char* StopSignals::name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

}  // namespace vkhost
