// Every shipped level, built as the play screen builds it, rests wholly inside the play area at
// 9:16, 3:4 and 9:19.5 once the play area's fit has placed its floors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BoardTestSupport.h"
#include "board/GameLevelManager.h"
#include "board/ItemTile.h"
#include "board/LevelFile.h"
#include "layout/LevelObject.h"
#include "layout/TileTemplates.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "play/PlayAreaFit.h"
#include "rules/PlayArea.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"9:16", 540, 960}, {"3:4", 720, 960}, {"9:19.5", 540, 1170}};

// The drawn box of a tile where it rests on its floor (its fly-in ends there).
rules::Box RestingBox(const ItemTile& tile) {
    const eng::Transform& floor = *tile.transform().parent();
    const eng::Vec3 p = floor.TransformPoint(tile.BoardPosition());
    return rules::TileBox(p.x, p.y, floor.lossyScale().x);
}

TEST(PlayAreaOnShippedLevels, EveryTileRestsInsideThePlayAreaAtEveryShape) {
    eng::Log::SetEnabled(false);
    boardtest::ConfigScope config;
    eng::Resources::ClearOverrides();  // the real assets
    eng::Engine e;
    RegisterTileTemplates(e);
    PlayAreaFit& fit = e.CreateObject("fit").AddComponent<PlayAreaFit>();

    int levels = 0, outside = 0;
    int shrunk[std::size(kShapes)] = {};
    for (int n = 1;; ++n) {
        if (!std::filesystem::exists(boardtest::AssetsDir() + "/NewLevel/Level" +
                                     std::to_string(n) + ".json"))
            break;
        LevelLoad load = LoadLevelFile(n);
        ASSERT_TRUE(load) << load.error;
        eng::GameObject& level = BuildLevelObject(e, *load.level);
        e.Tick(1.0 / 60);  // the board reads its floors and lays out its tiles
        ASSERT_EQ(GameLevelManager::instance, level.GetComponent<GameLevelManager>());
        const std::vector<ItemTile*> tiles = GameLevelManager::instance->BoardTiles();
        ASSERT_FALSE(tiles.empty()) << "level " << n;
        for (size_t s = 0; s < std::size(kShapes); ++s) {
            e.input.screenWidth = kShapes[s].width;
            e.input.screenHeight = kShapes[s].height;
            fit.Fit();
            const rules::Box area = fit.Area();
            shrunk[s] += fit.applied().scale < 1;
            for (const ItemTile* t : tiles) {
                if (area.Contains(RestingBox(*t))) continue;
                if (++outside <= 5)
                    ADD_FAILURE() << "level " << n << " at " << kShapes[s].name << ": tile "
                                  << t->gameObject().name() << " reaches out of the play area";
            }
        }
        e.Destroy(level);
        e.Tick(1.0 / 60);
        ++levels;
    }
    EXPECT_GE(levels, 20);
    EXPECT_EQ(outside, 0);
    std::printf("%d levels; shrunk to fit: %d at 9:16, %d at 3:4, %d at 9:19.5\n", levels,
                shrunk[0], shrunk[1], shrunk[2]);
}

}  // namespace
