#pragma once
// Runs tiletrio-driver as a separate process and talks to it over its standard input and
// output, the way an outside tool does.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace e2e {

inline std::string DriverPath() {
    return std::string(TILETRIO_BINARY_DIR) + "/apps/tiletrio/tiletrio-driver";
}

// The fixture levels (NewLevel/LevelN.json) for --levels.
inline std::string FixtureLevels() {
    return std::string(TILETRIO_TEST_DATA) + "/levels";
}

// A fresh directory (a data directory, a TMPDIR), removed with everything in it at the end.
struct TempDir {
    TempDir() {
        path = (std::filesystem::temp_directory_path() / "tiletrio-e2e-XXXXXX").string();
        if (!mkdtemp(path.data())) throw std::runtime_error("mkdtemp failed");
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path;
};

class DriverProcess {
  public:
    // `environment`: extra NAME=VALUE entries on top of this process's environment.
    explicit DriverProcess(std::vector<std::string> args,
                           std::vector<std::string> environment = {}) {
        signal(SIGPIPE, SIG_IGN);  // a driver that ended shows as a failed write, not a crash
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&fa, fd);
        std::string path = DriverPath();
        std::vector<char*> argv{path.data()};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : environment) envp.push_back(e.data());
        for (char** e = environ; *e; ++e) envp.push_back(*e);
        envp.push_back(nullptr);
        const int rc = posix_spawn(&pid_, path.c_str(), &fa, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
        if (rc != 0) throw std::runtime_error("cannot start " + path);
    }
    // Ends the input and lets the driver finish (it removes its temporary data directory);
    // only a driver that does not end within ten seconds is killed.
    ~DriverProcess() {
        CloseInput();
        if (fromChild_ >= 0) close(fromChild_);
        for (int i = 0; pid_ > 0 && exitCode_ < 0 && i < 1000; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            usleep(10000);
        }
        if (pid_ > 0 && exitCode_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Sends lines (a '\n' is added to each).
    void Send(const std::string& lines) {
        std::string data = lines + "\n";
        size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = write(toChild_, data.data() + done, data.size() - done);
            if (n <= 0) throw std::runtime_error("the driver stopped reading");
            done += static_cast<size_t>(n);
        }
    }

    // The next output line; throws when none comes within the time limit or the driver ended.
    std::string ReadLine(int timeoutMs = 60000) {
        for (;;) {
            if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            pollfd p{fromChild_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) throw std::runtime_error("no answer from the driver");
            char chunk[4096];
            const ssize_t n = read(fromChild_, chunk, sizeof chunk);
            if (n <= 0) throw std::runtime_error("the driver ended; pending: " + buffer_);
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    nlohmann::json ReadJson() { return nlohmann::json::parse(ReadLine()); }

    // Sends `state` and returns the snapshot.
    nlohmann::json State() {
        Send("state");
        return ReadJson();
    }

    // Stops reading the driver's answers, as a reader that went away.
    void CloseOutput() {
        if (fromChild_ >= 0) close(fromChild_);
        fromChild_ = -1;
    }

    void CloseInput() {
        if (toChild_ >= 0) close(toChild_);
        toChild_ = -1;
    }

    // Closes the input and returns every line still written, then the exit code.
    std::vector<std::string> Finish(int& exitCode) {
        CloseInput();
        std::vector<std::string> lines;
        for (;;) {
            try {
                lines.push_back(ReadLine());
            } catch (const std::runtime_error&) {
                break;
            }
        }
        exitCode = Wait();
        return lines;
    }

    void Signal(int sig) { kill(pid_, sig); }

    // Bytes sent that the driver has not read yet, and bytes it wrote that we have not read.
    size_t UnreadInput() const { return Pending(toChild_); }
    size_t UnreadOutput() const { return Pending(fromChild_) + buffer_.size(); }
    // What the pipe from the driver holds at most: a driver with that much unread is blocked.
    size_t OutputCapacity() const {
        const int n = fcntl(fromChild_, F_GETPIPE_SZ);
        return n > 0 ? static_cast<size_t>(n) : 65536;
    }

    // Waits (at most `ms` milliseconds) until `done` holds; whether it did.
    template <class Condition>
    static bool WaitFor(Condition done, int ms = 30000) {
        for (int waited = 0; waited <= ms; waited += 5) {
            if (done()) return true;
            usleep(5000);
        }
        return false;
    }

    // The exit code once the driver ended within `ms` milliseconds; -1 when it is still running.
    int WaitUpTo(int ms) {
        for (int waited = 0; exitCode_ < 0 && waited <= ms; waited += 10) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_)
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else
                usleep(10000);
        }
        return exitCode_;
    }

    int Wait() {
        if (exitCode_ < 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return exitCode_;
    }

  private:
    static size_t Pending(int fd) {
        int n = 0;
        return fd >= 0 && ioctl(fd, FIONREAD, &n) == 0 ? static_cast<size_t>(n) : 0;
    }

    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    int exitCode_ = -1;
    std::string buffer_;
};

// Runs a program with no input and returns what it wrote to stderr; `exitCode` gets its code.
inline std::string RunForStderr(const std::string& path, std::vector<std::string> args,
                                int& exitCode) {
    int err[2];
    if (pipe(err) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    posix_spawn_file_actions_addclose(&fa, err[1]);
    std::string program = path;
    std::vector<char*> argv{program.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(err[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t n; rc == 0 && (n = read(err[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<size_t>(n));
    close(err[0]);
    if (rc != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    waitpid(pid, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return text;
}

// Runs a whole script and returns its output lines and exit code.
inline std::vector<std::string> RunScript(const std::vector<std::string>& args,
                                          const std::string& script, int& exitCode) {
    DriverProcess p(args);
    p.Send(script);
    return p.Finish(exitCode);
}

// Whether some active object's path in snapshot `s` ends with `suffix`.
inline bool Active(const nlohmann::json& s, const std::string& suffix) {
    for (const auto& path : s["active"]) {
        const std::string p = path.get<std::string>();
        if (p.size() >= suffix.size() &&
            p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

// Taps one tile of each of seven items: on level 8 (one floor, eight items) the row is then full
// without a triple, and the level is lost once the last tile has landed.
inline void FillTheRow(DriverProcess& p) {
    const nlohmann::json s = p.State();
    std::vector<int> taken;
    for (const auto& t : s["board"]) {
        const int item = t["item"];
        if (!t["touchable"] || std::find(taken.begin(), taken.end(), item) != taken.end()) continue;
        taken.push_back(item);
        p.Send("tap tile " + t["name"].get<std::string>());
        if (taken.size() == 7) break;
    }
}

}  // namespace e2e
