#pragma once
// Opens a web page (the store page of the rating flow). The desktop opens it with the system's
// browser; tests and the driver record it instead.
#include <functional>
#include <string>

namespace eng {

class UrlOpener {
  public:
    // Only http(s) links and store links (market://) are opened; anything else is refused and
    // logged. False when the link was refused or no opener could be started; the system's opener
    // is not waited for (it may run the browser in the foreground), the game goes on at once.
    static bool Open(const std::string& url);
    // Replaces the opener (the driver records the URL; null restores the system's).
    static void SetHandler(std::function<bool(const std::string&)> handler);
};

}  // namespace eng
