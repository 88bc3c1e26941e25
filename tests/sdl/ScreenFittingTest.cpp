// Screen fitting of the canvas, the board camera and the background on the screens we target.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlHost.h"
#include "ui/BackgroundFitAll.h"
#include "ui/CameraFitWidth.h"
#include "ui/PVCanvasScaler.h"

namespace {

struct Screen {
    const char* name;
    int width, height;
    float cameraSize, backgroundScale, match;
};

const Screen kScreens[] = {
    {"9:16 phone", 1080, 1920, 11.04f, 1.f, 0.f},
    {"3:4 tablet", 1536, 2048, 8.28f, 0.75f / 0.5625f + 0.05f, 1.f},
    {"9:19.5 phone", 1080, 2340, 11.04f * 0.5625f / (1080.f / 2340.f), 1.f, 0.f},
};

// A scene as the play scene carries them: camera with its fitter, a background with its
// fitter looking at a background camera, a canvas with its scaler.
struct FitScene {
    eng::Engine engine;
    eng::Camera* camera;
    eng::Camera* bgCamera;
    BackgroundFitAll* background;
    eng::Canvas* canvas;

    explicit FitScene(int w, int h) {
        engine.input.screenWidth = w;
        engine.input.screenHeight = h;
        eng::Engine::BuildScope scope(engine);
        camera = &sdltest::MakeCamera(engine, 5);
        camera->gameObject().AddComponent<CameraFitWidth>();
        bgCamera = &sdltest::MakeCamera(engine, 11.04f);
        auto& bg = engine.CreateObject("Background", &bgCamera->transform());
        background = &bg.AddComponent<BackgroundFitAll>();
        background->cameraBG = bgCamera;
        canvas = &sdltest::MakeCanvas(engine);
        canvas->gameObject().AddComponent<PVCanvasScaler>();
    }
};

TEST(ScreenFitting, FitsEachTargetScreenWhenTheSceneStarts) {
    for (const Screen& s : kScreens) {
        FitScene scene(s.width, s.height);
        // The camera fits when created; the others on their first frame.
        EXPECT_NEAR(scene.camera->orthographicSize, s.cameraSize, 1e-3) << s.name;
        scene.engine.Tick(1.0 / 60);
        EXPECT_NEAR(scene.background->transform().localScale().x, s.backgroundScale, 1e-4)
            << s.name;
        EXPECT_EQ(scene.background->transform().localScale().y,
                  scene.background->transform().localScale().x);
        EXPECT_EQ(scene.canvas->matchWidthOrHeight, s.match) << s.name;
    }
}

TEST(ScreenFitting, RefitsAfterAResizeInEitherDirection) {
    FitScene scene(1080, 1920);
    scene.engine.Tick(1.0 / 60);
    for (const Screen& s : {kScreens[1], kScreens[2], kScreens[0], kScreens[1]}) {
        eng::SyncViewport(scene.engine, s.width, s.height);
        CameraFitWidth::FitAll(scene.engine);
        PVCanvasScaler::FitAll(scene.engine);
        BackgroundFitAll::FitAll(scene.engine);
        EXPECT_NEAR(scene.camera->orthographicSize, s.cameraSize, 1e-3) << s.name;
        EXPECT_NEAR(scene.background->transform().localScale().x, s.backgroundScale, 1e-4)
            << s.name;
        EXPECT_EQ(scene.canvas->matchWidthOrHeight, s.match) << s.name;
        // The canvas follows the match at once: width-matched screens keep 1080 units across,
        // height-matched ones 1920 units up.
        const eng::Vec2 size = scene.canvas->SizeFor(s.width, s.height);
        if (s.match == 0)
            EXPECT_NEAR(size.x, 1080, 1e-2) << s.name;
        else
            EXPECT_NEAR(size.y, 1920, 1e-2) << s.name;
        EXPECT_NEAR(scene.canvas->scaleFactor, s.width / size.x, 1e-4) << s.name;
    }
}

TEST(ScreenFitting, TheWholeBoardWidthStaysVisible) {
    // The visible width in world units is the same on every screen shape.
    for (const Screen& s : kScreens) {
        const float size = CameraFitWidth::SizeFor(11.04f, 0.5625f, float(s.width) / s.height);
        EXPECT_NEAR(2 * size * s.width / s.height, 2 * 11.04f * 0.5625f, 1e-3) << s.name;
    }
}

TEST(GameArea, AWindowOutside9To21And3To4ShowsTheGameInACentredColumnOrBand) {
    struct Case {
        int w, h;
        eng::GameArea area;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // 9:16: the whole window
        {720, 960, {0, 0, 720, 960}},       // 3:4 exactly
        {900, 2100, {0, 0, 900, 2100}},     // 9:21 exactly
        {1200, 600, {375, 0, 450, 600}},    // wide: a 3:4 column
        {1920, 1080, {555, 0, 810, 1080}},  // a desktop screen
        {960, 960, {120, 0, 720, 960}},
        {390, 1200, {0, 145, 390, 910}},  // taller than 9:21: a band
    };
    for (const Case& c : cases) EXPECT_EQ(eng::GameAreaIn(c.w, c.h), c.area) << c.w << "x" << c.h;
}

TEST(GameArea, AWideWindowDrawsTheSceneInItsColumnWithTheClearColourBeside) {
    sdltest::TempAssets assets;
    eng::Engine engine;
    eng::Camera& camera = sdltest::MakeCamera(engine, 5);  // 300 px high: 30 px a unit
    camera.backgroundColor = eng::Color::Rgb(10, 20, 30);
    auto white = assets.Png("white", 100, 100, {255, 255, 255, 255});
    // A sprite as wide as the column's view (7.5 units at 3:4) fills the column exactly.
    sdltest::AddSprite(engine, "fill", white, "Default", 0, {0, 0, 0}).size = {7.5f, 10};
    SDL_Surface* s = eng::RenderOffscreen(engine, 600, 300);  // the column: x 187..412
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(engine.input.screenWidth, 225);
    EXPECT_EQ(sdltest::PixelAt(s, 300, 150).r, 255);  // the middle
    EXPECT_EQ(sdltest::PixelAt(s, 190, 150).r, 255);  // just inside either edge
    EXPECT_EQ(sdltest::PixelAt(s, 409, 150).r, 255);
    EXPECT_EQ(sdltest::PixelAt(s, 150, 150).r, 10);  // the bars
    EXPECT_EQ(sdltest::PixelAt(s, 450, 150).r, 10);
    SDL_FreeSurface(s);
}

}  // namespace
