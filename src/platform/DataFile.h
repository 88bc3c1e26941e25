#pragma once
// Files the game writes in its data directory are opened through here: never through a symbolic
// link (its target could be any file of the player's), never blocking (a FIFO or a device put
// there would freeze the game on open or on write), and only when what is there is a regular file
// or nothing yet.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace eng {

// open(2) with the caller's flags plus O_NOFOLLOW, O_NONBLOCK and O_CLOEXEC. Returns the
// descriptor, or -1 with `error` saying why and naming the file.
int OpenDataFile(const std::filesystem::path& file, int flags, mode_t mode, std::string& error);

// For a file that another library opens by name: empty when the file is absent or a regular
// file, else why the game leaves it alone (a link, a FIFO, a directory...), naming the file.
std::string CheckDataFile(const std::filesystem::path& file);

// A write past the file size limit (RLIMIT_FSIZE) fails with EFBIG, like a full disk, instead of
// ending the process with SIGXFSZ.
void IgnoreFileSizeSignal();

}  // namespace eng
