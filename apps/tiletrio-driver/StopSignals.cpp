#include "StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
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
    sa.sa_flags = SA_RESTART;  // other calls carry on; the wake pipe ends the poll() for input
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT}) sigaction(sig, &sa, nullptr);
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
            return line;
        }
        scanned_ = buffer_.size();
        if (ended_) {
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
