#include "platform/UrlOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
#endif

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
// The page opens the link in a new tab; it is passed as text, never as code.
EM_JS(int, tiletrio_open_url, (const char* url),
      { return window.open(UTF8ToString(url), '_blank') ? 1 : 0; });
#else
extern char** environ;
#endif

namespace eng {
namespace {
std::function<bool(const std::string&)>& Handler() {
    static std::function<bool(const std::string&)> h;
    return h;
}

#ifdef __EMSCRIPTEN__
bool OpenWithSystem(const std::string& url) {
    return tiletrio_open_url(url.c_str()) != 0;
}
#else
bool OpenWithSystem(const std::string& url) {
    // No shell: the URL is one argument of xdg-open and cannot become a command.
    pid_t pid;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
        0) {
        Log::Write("UrlOpener: could not start xdg-open for " + url);
        return false;
    }
    // Not waited for here: an opener may take seconds, or run the browser in the foreground until
    // it closes, and the frames go on meanwhile. A thread of its own reaps it.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif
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
