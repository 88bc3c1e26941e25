#pragma once
// Reads picture files on a thread of its own: pictures that a screen will show soon (a popup
// built but not yet opened) are decoded before they are drawn, so that the frame that first
// draws them does not wait for the file. The work per file is the caller's; results are
// collected on the drawing thread. In the browser build there is no thread: nothing is read
// ahead and pictures load when first drawn.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace eng {

class PictureLoader {
  public:
    struct Read {
        std::string file;
        SDL_Surface* pixels = nullptr;  // ARGB8888, owned by whoever takes it; null: unreadable
        std::vector<uint32_t> half;     // the picture halved (each side rounded up)
        bool opaque = false, uniform = false;
        uint32_t colour = 0;
    };
    // `read` runs on the loader's thread, one file at a time.
    explicit PictureLoader(std::function<Read(const std::string&)> read);
    ~PictureLoader();  // waits for the file being read; frees what was not taken
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Queues a file to read (started on the first call).
    void Ask(std::string file);
    // What was read since the last call.
    std::vector<Read> Take();

  private:
    std::function<Read(const std::string&)> read_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> asked_;
    std::vector<Read> done_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
