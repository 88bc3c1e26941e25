#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/Log.h"

extern char** environ;

namespace eng {
namespace {
std::function<bool(const std::string&)>& Handler() {
    static std::function<bool(const std::string&)> h;
    return h;
}

bool OpenWithSystem(const std::string& url) {
    // No shell: the URL is one argument of xdg-open and cannot become a command.
    pid_t pid;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
        0) {
        Log::Write("UrlOpener: could not start xdg-open for " + url);
        return false;
    }
    // xdg-open returns quickly after handing the URL over; it fails when nothing takes it.
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

void UrlOpener::SetHandler(std::function<bool(const std::string&)> handler) {
    Handler() = std::move(handler);
}

bool UrlOpener::Open(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 &&
        url.rfind("market://", 0) != 0) {
        Log::Write("UrlOpener: refused a link that is neither http(s) nor a store link: " + url);
        return false;
    }
    const bool opened = Handler() ? Handler()(url) : OpenWithSystem(url);
    if (!opened) Log::Write("UrlOpener: nothing could open " + url);
    return opened;
}

}  // namespace eng
