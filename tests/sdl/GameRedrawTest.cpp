// The game's own screens drawn frame by frame as a window draws them (only what changed) show,
// once they rest, what a full redraw of the same frame shows: no copy made while a picture was
// scaling or fading is left on screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "Targets.h"
#include "layout/GameBoot.h"
#include "layout/StartScenes.h"
#include "platform/Engine.h"
#include "platform/Viewport.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlRenderer.h"
#include "progress/Config.h"
#include "ui/ScreenFitting.h"

namespace {

// The pixels of `a` that differ from `b`, and the box around them.
struct Stale {
    long pixels = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

Stale Compare(const SDL_Surface* a, const SDL_Surface* b) {
    Stale s;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch + x * 4,
                            static_cast<const char*>(b->pixels) + y * b->pitch + x * 4, 3) != 0) {
                ++s.pixels;
                s.x0 = std::min(s.x0, x), s.y0 = std::min(s.y0, y);
                s.x1 = std::max(s.x1, x), s.y1 = std::max(s.y1, y);
            }
    return s;
}

struct Screen {
    const char* name;
    const char* scene;
    int level;              // 0: none chosen
    const char* tap;        // a button pressed at 3 s, or null
    double restsAt, until;  // seconds: compared every second from `restsAt`
};

class GameRedraw : public ::testing::TestWithParam<Screen> {};

TEST_P(GameRedraw, ItsScreenAtRestMatchesAFullRedraw) {
    const Screen& screen = GetParam();
    const int kW = 270, kH = 480;
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("tiletrio-gameredraw-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    {
        eng::Engine engine;
        GameBootOptions boot;
        boot.dataDir = dataDir;
        boot.seed = 1;
        GameBoot game(engine, boot);
        const eng::GameArea area = eng::GameAreaIn(kW, kH);
        engine.input.screenWidth = area.width;
        engine.input.screenHeight = area.height;
        engine.onSceneLoaded.push_back(FitNewScene);
        if (screen.level) {
            Config::isSelectLevel = true;
            Config::currSelectLevel = screen.level;
        }
        engine.LoadSceneImmediate(screen.scene);

        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            eng::SdlRenderer draw(renderer, eng::UiFontFile(), surface->format->format);
            eng::DrawList list;
            const int frames = int(screen.until * 60);
            for (int frame = 1; frame <= frames; ++frame) {
                if (screen.tap && frame == 3 * 60) {
                    const Target button = ResolvePath(engine, screen.tap);
                    ASSERT_NE(button.object, nullptr) << button.error;
                    std::string error;
                    const auto at = ScreenPointOf(engine, *button.object, error);
                    ASSERT_TRUE(at) << error;
                    using Kind = eng::PointerEvent::Kind;
                    engine.input.Push(eng::PointerEvent{Kind::Down, 0, *at, false});
                    engine.input.Push(eng::PointerEvent{Kind::Up, 0, *at, false});
                }
                eng::StepFrame(engine, area.width, area.height, 1.0 / 60);
                list.Build(engine, area.width, area.height);
                draw.DrawChanges(list, frame == 1);
                SDL_RenderFlush(renderer);
                if (frame < screen.restsAt * 60 || frame % 60 != 0) continue;
                SDL_Surface* full = eng::RenderOffscreen(engine, kW, kH);
                ASSERT_NE(full, nullptr);
                const Stale s = Compare(surface, full);
                SDL_FreeSurface(full);
                EXPECT_EQ(s.pixels, 0) << "at " << frame / 60 << " s, in " << s.x0 << "," << s.y0
                                       << " .. " << s.x1 << "," << s.y1;
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::filesystem::remove_all(dataDir);
}

// Each screen once its popup has opened (a button tapped at 3 s) or its show has settled; the
// wheel and the chest's light while they turn. The menu's coin icon scales in and comes to rest
// at a size a copy was made for while it grew.
INSTANTIATE_TEST_SUITE_P(
    Screens, GameRedraw,
    ::testing::Values(Screen{"Menu", kStartScene, 0, nullptr, 4, 6},
                      Screen{"LevelList", kStartScene, 0, "btnLevel", 6, 8},
                      Screen{"Level", "Play", 3, nullptr, 4, 6},
                      Screen{"Settings", kStartScene, 0, "btnSetting", 6, 8},
                      Screen{"Shop", kStartScene, 0, "btnShop", 6, 8},
                      Screen{"Spin", kStartScene, 0, "btnSpin", 6, 8},
                      Screen{"SpinTurning", "Showcase/SpinPopup", 0, "btnCoin", 4, 8},
                      Screen{"ChestShow", "Showcase/ChestPopup", 0, nullptr, 5, 7},
                      Screen{"Piggy", kStartScene, 0, "btnPiggyBank", 6, 8},
                      Screen{"Gift", kStartScene, 0, "btnGift", 6, 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
