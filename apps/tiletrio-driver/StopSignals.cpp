#include "StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <utility>

namespace {
volatile std::sig_atomic_t stopSignal = 0;
int wakePipe[2] = {-1, -1};

extern "C" void OnStopSignal(int sig) {
    const int savedErrno = errno;
    stopSignal = sig;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(wakePipe[1], &byte, 1);  // full pipe: awake anyway
    }
    errno = savedErrno;
}
}  // namespace

void InstallStopSignals() {
    if (wakePipe[0] < 0 && pipe(wakePipe) == 0)
        for (int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    // No SA_RESTART: a call that blocks (a write to a full pipe that nobody reads) returns with
    // EINTR, so that the flag is seen; the wake pipe ends the poll() for input.
    sa.sa_flags = 0;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT}) sigaction(sig, &sa, nullptr);
    // A reader that went away shows as a failed write, which ends the session like the end of
    // the input (the temporary directory is removed), instead of killing the process.
    signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() {
    return stopSignal != 0;
}

void EndByStopSignal() {
    const int sig = stopSignal;
    if (sig == 0) return;
    signal(sig, SIG_DFL);
    raise(sig);
}

std::optional<std::string> StopAwareLineReader::Next() {
    for (;;) {
        if (StopRequested()) return std::nullopt;
        // Only what arrived since the last look is searched: a long line is read in linear time.
        if (const size_t nl = buffer_.find('\n', scanned_); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            scanned_ = 0;
            if (std::exchange(overlong_, false)) return std::string(kOverlongLine);
            return line;
        }
        scanned_ = buffer_.size();
        if (buffer_.size() > kMaxLineBytes) {
            // Not kept: the rest of the line up to its end is dropped and answered once.
            buffer_.clear();
            scanned_ = 0;
            overlong_ = true;
        }
        if (ended_) {
            if (std::exchange(overlong_, false)) return std::string(kOverlongLine);
            if (buffer_.empty()) return std::nullopt;
            return std::exchange(buffer_, {});
        }
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        if (poll(fds, wakePipe[0] >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            ended_ = true;
            continue;
        }
        if (fds[0].revents == 0) continue;  // only the wake pipe: the flag is set
        char chunk[4096];
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n > 0)
            buffer_.append(chunk, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            ended_ = true;
    }
}

StopAwareOutput::int_type StopAwareOutput::overflow(int_type c) {
    if (failed_) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
}

std::streamsize StopAwareOutput::xsputn(const char* s, std::streamsize n) {
    if (failed_) return 0;
    pending_.append(s, static_cast<size_t>(n));
    return n;
}

int StopAwareOutput::sync() {
    return Drain() ? 0 : -1;
}

bool StopAwareOutput::Drain() {
    size_t done = 0;
    while (!failed_ && done < pending_.size()) {
        if (StopRequested()) {
            failed_ = true;
            break;
        }
        pollfd fds[2] = {{fd_, POLLOUT, 0}, {wakePipe[0], POLLIN, 0}};
        if (poll(fds, wakePipe[0] >= 0 ? 2 : 1, -1) < 0) {
            if (errno != EINTR) failed_ = true;
            continue;
        }
        if ((fds[0].revents & (POLLERR | POLLHUP)) != 0) failed_ = true;
        if ((fds[0].revents & POLLOUT) == 0) continue;
        // No more than a pipe takes whole once poll() said it has room: this write cannot block.
        const size_t chunk = std::min<size_t>(pending_.size() - done, PIPE_BUF);
        const ssize_t n = write(fd_, pending_.data() + done, chunk);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            failed_ = true;
    }
    pending_.erase(0, done);
    return !failed_;
}
