/*
 * Lets the game open only regular files in its data directory and words the refusal otherwise.
 * OpenDataFile opens the file and then checks the descriptor; CheckDataFile looks only at the
 * path, for libraries that do their own open.
 */
#include "platform/DataFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string Refusal(const std::filesystem::path& file, mode_t mode) {
    const std::string kind = KindOf(mode);
    return file.string() + " is " + kind +
           "; the game only uses regular files in its data directory and leaves this one alone";
}

}  // namespace

int OpenDataFile(const std::filesystem::path& file, int flags, mode_t mode, std::string& error) {
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        // Saved first, because lstat may overwrite errno.
        const int err = errno;
        // A link (ELOOP), a FIFO without a reader (ENXIO), ...: say what is there instead.
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            error = Refusal(file, st.st_mode);
        else
            error = "cannot open " + file.string() + ": " +
                    std::error_code(err, std::generic_category()).message();
        return -1;
    }
    struct stat st {};
    // The open itself can succeed on a FIFO or a directory. Checking the descriptor rather than
    // the path means the file tested is the file used, even if the path changes meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = Refusal(file, st.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string CheckDataFile(const std::filesystem::path& file) {
    struct stat st {};
    // lstat does not follow links, so a link is refused even when its target is a regular file.
    if (::lstat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
    return Refusal(file, st.st_mode);
}

// Changes the signal's handling for the whole process.
void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    ::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace eng
