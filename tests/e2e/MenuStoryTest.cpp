// A player's way in through the driver: the loading screen, the menu, the level list, a level
// played, the analytics events in the snapshot and in the local event log.
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DriverProcess.h"

using json = nlohmann::json;

namespace {
// Matches on the end of the path, so a check can leave out the parent objects: "btnPlay" finds the
// button wherever it hangs. An empty list gives false.
bool Has(const json& list, const std::string& path) {
    for (const auto& p : list)
        if (p.get<std::string>().ends_with(path)) return true;
    return false;
}
}  // namespace

TEST(MenuStory, FromTheLoadingScreenThroughTheMenuIntoALevelWithItsEventsLogged) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tiletrio-menu-" + std::to_string(getpid()));
    // A process id can come round again, and an old analytics.jsonl left here could supply the
    // first line read at the end.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The inner block ends the driver object's life before the log file is opened.
        e2e::DriverProcess p({"--data-dir", dir.string(), "--seed", "1"});
        p.Send("start\nwait 0.5");
        json s = p.State();
        EXPECT_EQ(s["scene"], "LoadScene");
        EXPECT_TRUE(s["analytics"].empty());
        p.Send("wait 2");
        s = p.State();
        // Half a second in, the loading screen still stands; at 2.5 seconds in total the menu must
        // be up. The taps below need it, hence ASSERT.
        ASSERT_EQ(s["scene"], "Menu") << s.dump();
        EXPECT_TRUE(Has(s["active"], "btnPlay"));
        EXPECT_EQ(s["texts"]["MenuCanvas/Menu/levelPlate/txtLevel"], "Level:1");
        EXPECT_TRUE(s["plugin"].dump().find("RequestBanner") != std::string::npos) << s["plugin"];

        p.Send("tap btnLevel\nwait 1");
        s = p.State();
        EXPECT_TRUE(Has(s["active"], "LevelPopup/popup/btnClose"));
        EXPECT_EQ(s["texts"]["MenuCanvas/Menu/LevelPopup/popup/starTotal/txtCounStar"], "0/3000");
        p.Send("tap LevelPopup/popup/btnClose\nwait 1\ntap btnPlay\nwait 1");
        s = p.State();
        ASSERT_EQ(s["scene"], "Play") << s.dump();
        EXPECT_EQ(s["level"], 1);
        // The whole array is compared, so a second event or an added parameter fails as well.
        EXPECT_EQ(s["analytics"], json::parse(R"([{"name": "Lv_1_S", "params": {}}])"));
    }
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    // Each event is read as one JSON object per line; without a first line there is nothing to
    // parse.
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(json::parse(line)["name"], "Lv_1_S");
    std::filesystem::remove_all(dir);
}

TEST(MenuStory, TheStorePageFromTheRatingIsListedInTheLogAndNoProgramIsStarted) {
    // An xdg-open of our own first on the PATH leaves a mark if the driver ever calls it.
    const auto dir =
        std::filesystem::temp_directory_path() / ("tiletrio-rate-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto mark = dir / "opened";
    {
        // The block closes the stream, so the script is fully written before the driver starts.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\necho \"$1\" > '" << mark.string() << "'\n";
    }
    // A file made by ofstream is not executable, and a PATH search would pass over it: the mark
    // would then stay absent whatever the driver did.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    {
        // The rest of the PATH is kept behind our directory, so other programs are still found.
        e2e::DriverProcess p({"--seed", "1"},
                             {"PATH=" + dir.string() + ":" + std::string(std::getenv("PATH"))});
        p.Send("start\nwait 2\ntap btnSetting\nwait 1\ntap SettingPopup/popup/btnRate\nwait 1.5");
        p.Send("tap RatePopup/popup/btnLike\nwait 1");
        const json s = p.State();
        EXPECT_NE(s["log"].dump().find("UrlOpener: opened market://"), std::string::npos)
            << s["log"];
    }
    EXPECT_FALSE(std::filesystem::exists(mark));
    std::filesystem::remove_all(dir);
}
