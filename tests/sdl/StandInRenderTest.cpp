// The stand-in advert is drawn above every canvas of the game, the topmost included.
#include <gtest/gtest.h>

#include <array>

#include "SdlTestSupport.h"
#include "layout/PluginStandIns.h"
#include "platform/sdl/SdlHost.h"

TEST(StandInRender, TheAdvertCoversEvenTheGamesTopmostCanvas) {
    sdltest::TempAssets assets;
    eng::Engine engine;
    engine.input.screenWidth = 108;
    engine.input.screenHeight = 192;
    // The game canvas sits at sorting order 30000 and is stretched over the whole screen in red,
    // so a red pixel in the result means the advert was drawn beneath it.
    eng::Canvas& top = sdltest::MakeCanvas(engine, "UI", 30000);
    top.gameObject().rectTransform()->StretchToParent();
    auto& red = engine.CreateUIObject("red", &top.transform());
    red.rectTransform()->StretchToParent();
    red.AddComponent<eng::Image>().color = {1, 0, 0, 1};

    auto stage = MakePluginStandInStage(engine);
    stage->ShowRewarded([](bool) {});
    eng::StepFrame(engine, 108, 192, 1.0 / 60);
    SDL_Surface* s = eng::RenderOffscreen(engine, 108, 192);
    ASSERT_NE(s, nullptr);
    // The pixel is copied out before the surface is freed. At (2, 2) it reads 20, 24, 38 from the
    // advert's backdrop, against 255, 0, 0 from the red image.
    const SDL_Color corner = sdltest::PixelAt(s, 2, 2);
    SDL_FreeSurface(s);
    EXPECT_EQ((std::array<int, 3>{corner.r, corner.g, corner.b}), (std::array<int, 3>{20, 24, 38}));
}
