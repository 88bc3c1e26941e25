#pragma once
// SIGTERM and SIGINT end the driver the way the end of its input does: the session shuts down
// (its temporary data directory is removed) and only then the process ends by the signal.
//
// The handler does the async-signal-safe minimum: it sets a flag and writes one byte to a pipe.
// The input is read with poll() on standard input and that pipe, so a signal that arrives while
// the driver waits for a line is seen at once, and a long `wait` checks the flag every frame.
#include <optional>
#include <string>

void InstallStopSignals();
bool StopRequested();
// After the cleanup: ends the process by the signal that asked it to stop (default action).
void EndByStopSignal();

// Lines of a file descriptor, without their '\n'; a last line without one counts.
class StopAwareLineReader {
  public:
    explicit StopAwareLineReader(int fd) : fd_(fd) {}
    // The next line; nullopt at the end of the input or once a stop signal arrived.
    std::optional<std::string> Next();

  private:
    int fd_;
    std::string buffer_;
    size_t scanned_ = 0;  // bytes of buffer_ known to hold no '\n'
    bool ended_ = false;
};
