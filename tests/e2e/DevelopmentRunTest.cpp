// A development run of the window game (a showcase scene, a popup opened at start, a screenshot)
// plays on a scratch copy of the save: what it pays or unlocks never reaches the player's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace fs = std::filesystem;

namespace {

// Every file of the directory with its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return out;
}

}  // namespace

TEST(DevelopmentRun, ShowcasesPopupsAndScreenshotsLeaveTheSaveUntouched) {
    const std::string game = std::string(TILETRIO_BINARY_DIR) + "/apps/tiletrio/tiletrio";
    if (!fs::exists(game)) GTEST_SKIP() << "this build has no window game (" << game << ")";
    const std::vector<std::vector<std::string>> runs = {
        // A collect on the reward showcase pays its coins.
        {"--scene", "Showcase/RewardPopup", "--tap", "RewardPopup/popup/buttons/btnClose@1.5"},
        // The win popup of level 6 unlocks level 7 and books its stars.
        {"--level", "6", "--popup", "win"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run[1]);
        std::string dir = (fs::temp_directory_path() / "tiletrio-dev-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        int code = -1;
        e2e::RunScript({"--data-dir", dir}, "set coin 100\nset CURR_LEVEL 6\nquit", code);
        ASSERT_EQ(code, 0);
        const auto before = Files(dir);
        const std::string shot = dir + ".png";
        std::vector<std::string> args{"--data-dir", dir, "--screenshot", shot, "--at", "3"};
        args.insert(args.end(), run.begin(), run.end());
        const std::string err = e2e::RunForStderr(game, args, code);
        EXPECT_EQ(code, 0) << err;
        EXPECT_TRUE(fs::exists(shot));
        EXPECT_EQ(Files(dir), before);
        e2e::DriverProcess p({"--data-dir", dir});
        const nlohmann::json s = p.State();
        EXPECT_EQ(s["coins"], 100);
        EXPECT_EQ(s["currLevel"], 6);
        fs::remove(shot);
        p.CloseInput();
        p.Wait();
        fs::remove_all(dir);
    }
}
