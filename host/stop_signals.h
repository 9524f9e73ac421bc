// Ctrl+C, SIGTERM and a closed terminal end a panelhost run the ordinary way:
// the frame loop or the Qt event loop sees the request, returns, and every
// module is closed and unloaded as at any end of a run, so what the modules save
// on the way out is saved. The handler only notes the signal and writes one byte
// into a pipe that an event loop can watch; a second signal of the same kind
// ends the process at once (for a module that hangs on its way out).
#pragma once

namespace vkhost {

class StopSignals {
public:
    // Catches SIGINT, SIGTERM and SIGHUP from now on. One object at a time.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, 0 while none came.
    int requested() const;
    // Readable once a signal came (for QSocketNotifier); -1 when no pipe could be made.
    int fd() const { return read_fd_; }
    // The exit status of a run stopped by `signal`: 128 + its number, as the shell reports one.
    static int exit_status(int signal) { return 128 + signal; }
    // "SIGINT", "SIGTERM", "SIGHUP", else "a signal".
    static const char* name(int signal);

private:
    int read_fd_ = -1;
};

}  // namespace vkhost
