#pragma once
// A small file system of its own for a test: a tmpfs of `bytes` mounted on a fresh directory,
// in a mount namespace of this process (and of the processes it starts), so that nothing else on
// the machine sees it and it goes away with the test. Mounting needs root; where it cannot be
// done, error() says why and the test skips itself.
#include <sched.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace testsupport {

class TmpfsMount {
  public:
    explicit TmpfsMount(size_t bytes) {
        std::string dir =
            (std::filesystem::temp_directory_path() / "tiletrio-tmpfs-XXXXXX").string();
        if (!mkdtemp(dir.data())) {
            error_ = "mkdtemp failed";
            return;
        }
        path_ = dir;
        const std::string options = "size=" + std::to_string(bytes);
        if (unshare(CLONE_NEWNS) != 0)
            error_ = std::string("cannot make a mount namespace: ") + strerror(errno);
        else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            error_ = std::string("cannot make the mounts private: ") + strerror(errno);
        else if (mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            error_ = std::string("cannot mount a tmpfs: ") + strerror(errno);
        else
            mounted_ = true;
    }
    ~TmpfsMount() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }

    // Writes a file until the file system is full.
    void Fill() const {
        FILE* f = fopen((path_ / "filler").c_str(), "wb");
        if (!f) return;
        static const char block[4096] = {};
        while (fwrite(block, 1, sizeof block, f) == sizeof block && fflush(f) == 0) {
        }
        fclose(f);
    }

  private:
    std::filesystem::path path_;
    std::string error_;
    bool mounted_ = false;
};

}  // namespace testsupport
