// A disk that fills up during play: the game goes on with what it has in memory, says once that
// progress cannot be saved, and every command is still answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "../support/FileSizeLimit.h"
#include "DriverProcess.h"

TEST(FullDiskStory, BoostersUsedOnAFullDiskKeepThePlayGoingAndAreToldOnce) {
    std::string dir = (std::filesystem::temp_directory_path() / "tiletrio-full-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::unique_ptr<e2e::DriverProcess> p;
    {
        // Room for the journal's shared memory and a few changes, then the disk is full.
        testsupport::FileSizeLimit full(36 * 1024);
        p = std::make_unique<e2e::DriverProcess>(
            std::vector<std::string>{"--data-dir", dir, "--seed", "1"});
    }
    p->Send("set CURR_LEVEL 3\nstart Play\nwait 3");
    EXPECT_EQ(p->State()["boosters"]["SUGGEST"], 4);
    int told = 0;
    for (int i = 0; i < 6; ++i) {
        p->Send("tap btnSuggest\nwait 2");
        const nlohmann::json s = p->State();
        ASSERT_FALSE(s.contains("error")) << s.dump();
        for (const auto& line : s["log"])
            told += line.get<std::string>().find("progress cannot be saved") != std::string::npos;
        if (i < 4) {
            EXPECT_EQ(s["boosters"]["SUGGEST"], 3 - i);
        }
    }
    EXPECT_EQ(told, 1);
    p.reset();
    std::filesystem::remove_all(dir);
}
