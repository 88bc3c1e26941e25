#pragma once
// SIGTERM and SIGINT end the driver the way the end of its input does: the session shuts down
// (its temporary data directory is removed) and only then the process ends by the signal.
//
// The handler does the async-signal-safe minimum: it sets a flag and writes one byte to a pipe.
// The input is read with poll() on standard input and that pipe, so a signal that arrives while
// the driver waits for a line is seen at once, and a long `wait` checks the flag every frame.
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

void InstallStopSignals();
bool StopRequested();
// After the cleanup: ends the process by the signal that asked it to stop (default action).
void EndByStopSignal();

// Lines of a file descriptor, without their '\n'; a last line without one counts. A line longer
// than kMaxLineBytes is not kept in memory: it reads as kOverlongLine, which no command parses.
class StopAwareLineReader {
  public:
    static constexpr size_t kMaxLineBytes = 1 << 20;  // as long as the longest level file
    static constexpr std::string_view kOverlongLine = "\x01line too long";

    explicit StopAwareLineReader(int fd) : fd_(fd) {}
    // The next line; nullopt at the end of the input or once a stop signal arrived.
    std::optional<std::string> Next();

  private:
    int fd_;
    std::string buffer_;
    size_t scanned_ = 0;  // bytes of buffer_ known to hold no '\n'
    bool ended_ = false;
    bool overlong_ = false;  // dropping the rest of a line that was too long
};

// An output stream buffer on a file descriptor that never blocks past a stop signal: it writes
// only what the descriptor can take at once (poll() on it and on the signals' pipe), so that a
// driver whose answers nobody reads still ends by SIGTERM. Once a stop is asked for, or the
// reader is gone (EPIPE), writing fails and the stream goes bad.
class StopAwareOutput : public std::streambuf {
  public:
    explicit StopAwareOutput(int fd) : fd_(fd) {}
    ~StopAwareOutput() override { sync(); }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    bool Drain();
    int fd_;
    std::string pending_;
    bool failed_ = false;
};
