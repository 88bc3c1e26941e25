// A full-screen blocker over the board takes the tap, as it would take a finger
// (in process, so that the test can raise the play screen's blocker while play
// runs).
#include <gtest/gtest.h>

#include <sstream>

#include "Driver.h"
#include "DriverProcess.h"
#include "Targets.h"
#include "platform/Engine.h"
#include "platform/PointerDispatch.h"
#include "play/GamePlayManager.h"

namespace {

using nlohmann::json;

class Blocker : public ::testing::Test {
  protected:
    Blocker() {
        DriverOptions o;
        o.levelsDir = e2e::FixtureLevels();
        o.seed = 3;
        driver = std::make_unique<Driver>(o);
        Run("set CURR_LEVEL 8");
        Run("start Play");
        Run("wait 2");
    }
    std::string Run(const std::string& line) {
        std::ostringstream out;
        driver->Execute(line, out);
        return out.str();
    }
    json Tile(const std::string& name) {
        const json s = json::parse(Run("state"));
        for (const auto& t : s["board"])
            if (t["name"] == name) return t;
        return nullptr;
    }
    std::unique_ptr<Driver> driver;
};

TEST_F(Blocker, AFullScreenBlockerTakesTheTapMeantForATile) {
    ASSERT_EQ(Tile("0")["state"], "FLOOR");
    eng::GameObject* lock = GamePlayManager::instance->lockGroup;
    ASSERT_TRUE(lock);
    ASSERT_FALSE(lock->activeSelf());  // play has begun
    lock->SetActive(true);

    eng::Engine& e = driver->engine();
    std::string error;
    const auto point = ScreenPointOf(e, *ResolveTile(e, "0").object, error);
    ASSERT_TRUE(point) << error;
    EXPECT_EQ(e.pointers().HitTest(*point), lock);
    EXPECT_EQ(Run("tap tile 0"), "");
    Run("wait 0.5");
    EXPECT_EQ(Tile("0")["state"], "FLOOR");

    lock->SetActive(false);
    EXPECT_EQ(Run("tap tile 0"), "");
    Run("wait 0.5");
    EXPECT_TRUE(Tile("0").is_null());  // it left the board for the row
}

}  // namespace
