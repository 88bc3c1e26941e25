/*
 * Gives a run a temporary copy of the saved store, made on construction and deleted with the
 * object, so that the run's writes can leave the real save alone.
 */
#include "ScratchDataDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/DataFile.h"
#include "platform/PrefsStore.h"

namespace fs = std::filesystem;

ScratchDataDir::ScratchDataDir(const fs::path& saved) {
    // mkdtemp replaces the six X's in place, so `pattern` holds the real directory name
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "tiletrio-scratch-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch data directory in " +
                                 fs::temp_directory_path().string());
    path_ = pattern;
    // The database and its journal (committed changes may still be there after a kill); the
    // journal's shared memory is rebuilt from them.
    const std::string store(eng::PrefsStore::kFileName);
    for (const std::string& name : {store, store + "-wal"}) {
        const fs::path from = saved / name;
        std::error_code ec;
        // symlink_status does not follow links, so a linked file is skipped, as is a missing one;
        // with no save the directory starts empty.
        if (!fs::is_regular_file(fs::symlink_status(from, ec)) || !eng::CheckDataFile(from).empty())
            continue;
        fs::copy_file(from, path_ / name, ec);
        if (ec)
            throw std::runtime_error("cannot copy " + from.string() +
                                     " to a scratch data directory: " + ec.message());
    }
}

ScratchDataDir::~ScratchDataDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}
