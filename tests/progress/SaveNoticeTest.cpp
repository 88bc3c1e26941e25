// What the preferences store finds is told to the player on screen: a damaged file moved aside
// (with its new name), progress that cannot be saved (once per failure, not per change) and a
// prize the last run showed but did not pay, paid now.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/FileSizeLimit.h"
#include "TestSupport.h"
#include "layout/GameBoot.h"
#include "layout/Toast.h"
#include "platform/Engine.h"
#include "platform/PrefsStore.h"
#include "platform/UI.h"
#include "progress/Config.h"
#include "services/ItemNotification.h"

namespace {

class SaveNotice : public ::testing::Test {
  protected:
    void Boot() {
        GameBootOptions options;
        options.dataDir = dir.path();
        options.seed = 1;
        boot = std::make_unique<GameBoot>(engine, options);
        engine.RegisterScene("Toasts", [](eng::Engine& e) {
            auto& canvas = e.CreateUIObject("Canvas");
            canvas.AddComponent<eng::Canvas>();
            CreateNotificationPopup(e, &canvas.transform());
        });
        engine.LoadSceneImmediate("Toasts");
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (ItemNotification* t : engine.FindObjectsOfType<ItemNotification>())
            texts.push_back(t->txtContent->text);
        return texts;
    }

    testsupport::TempDir dir;
    testsupport::LogCapture log;
    eng::Engine engine;
    std::unique_ptr<GameBoot> boot;
};

TEST_F(SaveNotice, ADamagedFileIsNamedOnScreenWithWhereItWasKept) {
    testsupport::WriteFile(dir.path() / eng::PrefsStore::kFileName, "not a database at all");
    Boot();
    const std::string kept = boot->prefs().MovedAside().filename().string();
    ASSERT_TRUE(kept.starts_with("prefs.sqlite.corrupt-")) << kept;
    EXPECT_EQ(Toasts(),
              (std::vector<std::string>{
                  "Saved progress could not be read.\nThe old file is kept as\n" + kept}));
}

TEST_F(SaveNotice, ProgressThatCannotBeSavedIsToldOncePerFailure) {
    Boot();
    EXPECT_TRUE(Toasts().empty());
    {
        testsupport::FileSizeLimit full(0);
        for (int coins : {10, 20, 30}) Config::SetCoin(coins);
    }
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Progress cannot be saved"});
    EXPECT_EQ(Config::GetCoin(), 30);  // the game goes on with what it has
    Config::SetCoin(40);               // stored, with what waited
    {
        testsupport::FileSizeLimit full(0);
        Config::SetCoin(50);
    }
    EXPECT_EQ(Toasts().size(), 2u);
}

TEST_F(SaveNotice, APrizeStillOwedFromTheLastRunIsPaidOnceAndTold) {
    {
        eng::PrefsStore last(dir.path());
        last.SetInt(Config::COIN, 10);
        last.SetString(Config::PENDING_REWARD, R"(["COIN_150","SUGGEST_2"])");
    }
    Boot();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Uncollected reward added:\n+150 Coins, +2 Hint"});
    EXPECT_EQ(Config::currCoin, 160);
    EXPECT_EQ(Config::GetCount_ItemHelp(Config::ITEMHELP_TYPE::SUGGEST), 6);
    EXPECT_FALSE(boot->prefs().HasKey(Config::PENDING_REWARD));
}

}  // namespace
