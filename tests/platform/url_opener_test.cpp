// The system's opener runs beside the game: opening a link returns while the opener still runs,
// and the finished opener is reaped (no zombie process is left).
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

template <class Condition>
bool WaitFor(Condition done) {
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        usleep(10000);
    }
    return false;
}

}  // namespace

TEST(UrlOpener, TheSystemsOpenerIsNotWaitedForAndIsReapedWhenItEnds) {
    std::string dir = (fs::temp_directory_path() / "tiletrio-opener-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const fs::path bin = fs::path(dir) / "xdg-open";
    {
        // A slow opener: it ends once it is let go, or after twenty seconds.
        std::ofstream script(bin);
        script << "#!/bin/sh\necho $$ > \"" << dir << "/started\"\n"
               << "i=0; while [ ! -e \"" << dir
               << "/release\" ] && [ $i -lt 2000 ]; do sleep 0.01; "
               << "i=$((i+1)); done\ntouch \"" << dir << "/done\"\n";
    }
    fs::permissions(bin, fs::perms::owner_all);
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
    EXPECT_TRUE(eng::UrlOpener::Open("https://example.org/tiletrio"));
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(fs::exists(fs::path(dir) / "done")) << "the game waited for the opener";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(fs::path(dir) / "started"); }));
    std::string pid;
    ASSERT_TRUE(WaitFor([&] {
        std::ifstream(fs::path(dir) / "started") >> pid;
        return !pid.empty();
    }));
    std::ofstream(fs::path(dir) / "release").put('\n');
    EXPECT_TRUE(WaitFor([&] { return !fs::exists("/proc/" + pid); }))
        << "opener " << pid << " not reaped";
    fs::remove_all(dir);
}
