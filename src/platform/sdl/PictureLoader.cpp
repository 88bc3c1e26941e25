/*
 * Passes file names to one worker thread and results back, through two queues under one mutex: Ask
 * fills the first, the worker runs the callback on each name in turn, and Take empties the second.
 */
#include "platform/sdl/PictureLoader.h"

#include <SDL.h>

#include <utility>

namespace eng {

PictureLoader::PictureLoader(std::function<Read(const std::string&)> read)
    : read_(std::move(read)) {}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, or the worker could miss the wake between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (Read& r : done_) SDL_FreeSurface(r.pixels);
}

void PictureLoader::Ask(std::string file) {
#ifdef __EMSCRIPTEN__
    (void)file;
#else
    {
        std::lock_guard lock(mutex_);
        asked_.push_back(std::move(file));
    }
    wake_.notify_one();
    if (thread_.joinable()) return;
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !asked_.empty(); });
            // Tested before the queue, so files still waiting at shutdown are dropped unread.
            if (stopping_) return;
            std::string file = std::move(asked_.front());
            asked_.pop_front();
            // Ask and Take can get the lock while a slow file is read.
            lock.unlock();
            Read r = read_(file);
            r.file = std::move(file);
            lock.lock();
            done_.push_back(std::move(r));
        }
    });
#endif
}

std::vector<PictureLoader::Read> PictureLoader::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

}  // namespace eng
