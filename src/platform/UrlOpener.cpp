#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/Log.h"

extern char** environ;

namespace eng {
namespace {
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> h;
    return h;
}

void OpenWithSystem(const std::string& url) {
    // No shell: the URL is one argument of xdg-open and cannot become a command.
    pid_t pid;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
        0) {
        Log::Write("UrlOpener: could not start xdg-open for " + url);
        return;
    }
    // xdg-open returns quickly after handing the URL over.
    int status = 0;
    waitpid(pid, &status, 0);
}
}  // namespace

void UrlOpener::SetHandler(std::function<void(const std::string&)> handler) {
    Handler() = std::move(handler);
}

void UrlOpener::Open(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Write("UrlOpener: refused a link that is not http(s): " + url);
        return;
    }
    if (Handler())
        Handler()(url);
    else
        OpenWithSystem(url);
}

}  // namespace eng
