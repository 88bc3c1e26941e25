// The SDL renderer on a software surface: what ends up in the pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SdlHost.h"

namespace {

using sdltest::AddGraphic;
using sdltest::AddSprite;
using sdltest::PixelAt;

struct Px {
    int r, g, b;
};

void ExpectPixel(SDL_Surface* s, int x, int y, Px want, int tolerance = 6) {
    const SDL_Color c = PixelAt(s, x, y);
    EXPECT_NEAR(c.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(c.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(c.b, want.b, tolerance) << "at " << x << "," << y;
}

class RenderTest : public ::testing::Test {
  protected:
    SDL_Surface* Render(int w = 200, int h = 200) {
        if (surface) SDL_FreeSurface(surface);
        surface = eng::RenderOffscreen(engine, w, h);
        return surface;
    }
    ~RenderTest() override {
        if (surface) SDL_FreeSurface(surface);
    }
    sdltest::TempAssets assets;
    eng::Engine engine;
    SDL_Surface* surface = nullptr;
};

TEST_F(RenderTest, HigherLayersCoverLowerOnesWithTintAndAlpha) {
    sdltest::MakeCamera(engine, 5);  // 20 px per unit
    auto white = assets.Png("white", 100, 100, {255, 255, 255, 255});
    // 1 x 1 world = 20 x 20 px squares.
    AddSprite(engine, "upper", white, "Floor2", -100, {0.5f, 0, 0}).color = {0, 0, 1, 1};
    AddSprite(engine, "lower", white, "Floor1", 100, {0, 0, 0}).color = {1, 0, 0, 1};
    AddSprite(engine, "glass", white, "Move", 0, {0, 2, 0}).color = {0, 1, 0, 0.5f};
    AddSprite(engine, "under", white, "Default", 0, {0, 2, 0}).color = {1, 1, 1, 1};
    SDL_Surface* s = Render();
    ASSERT_NE(s, nullptr);
    ExpectPixel(s, 5, 5, {0, 0, 0});              // background colour of the camera
    ExpectPixel(s, 93, 100, {255, 0, 0});         // only the lower square
    ExpectPixel(s, 105, 100, {0, 0, 255});        // the upper square over the lower one
    ExpectPixel(s, 100, 60, {128, 255, 128}, 8);  // half-transparent green over white
}

TEST_F(RenderTest, RotatedSpritesKeepTheirShape) {
    sdltest::MakeCamera(engine, 5);
    auto bar = assets.Png("bar", 200, 40, {255, 255, 255, 255});  // 2 x 0.4 world: 40 x 8 px
    AddSprite(engine, "bar", bar, "Default", 0).transform().SetLocalEulerAngles({0, 0, 90});
    SDL_Surface* s = Render();
    ExpectPixel(s, 100, 82, {255, 255, 255});  // along the vertical now
    ExpectPixel(s, 82, 100, {0, 0, 0});        // no longer along the horizontal
}

TEST_F(RenderTest, TurnedPicturesMatchTheirTriangleFill) {
    // Drawn from a turned copy; the same list filled as triangles by SDL is the reference.
    sdltest::MakeCamera(engine, 5);  // 20 px per unit
    auto tile = assets.Png("tile", 120, 80, {250, 230, 200, 255}, 12, {200, 40, 40, 255});
    for (float deg : {8.f, -8.f, 37.f, 90.f}) {
        SCOPED_TRACE(deg);
        auto& sr = AddSprite(engine, "tile", tile, "Default", 0, {0.3f, 0.1f, 0});
        sr.transform().SetLocalEulerAngles({0, 0, deg});
        // At the picture's own size (120 x 80 px), so that both sample the same pixels; a
        // picture drawn smaller is averaged down first, where the fill skips pixels.
        sr.transform().SetLocalScale({5, 5, 1});
        sr.color = {1, 1, 1, 0.8f};
        SDL_Surface* turned = Render();
        ASSERT_NE(turned, nullptr);
        eng::DrawList list;
        list.Build(engine, 200, 200);
        SDL_Surface* filled =
            SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(filled);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_Surface* picture = eng::Images()->Load(tile->file.c_str());
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r, picture);
        SDL_FreeSurface(picture);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, tex, reinterpret_cast<const SDL_Vertex*>(list.vertices().data()),
                           int(list.vertices().size()), list.indices().data(),
                           int(list.indices().size()));
        SDL_RenderPresent(r);
        // A pixel matches when the reference has its colour within one pixel of it: the two
        // may round an edge to either side.
        auto near = [&](int x, int y) {
            const SDL_Color a = PixelAt(turned, x, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const SDL_Color b =
                        PixelAt(filled, std::clamp(x + dx, 0, 199), std::clamp(y + dy, 0, 199));
                    if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <=
                        24)
                        return true;
                }
            return false;
        };
        long differ = 0, inside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                inside += PixelAt(filled, x, y).r > 0;
                differ += !near(x, y);
            }
        EXPECT_GT(inside, 9000);
        EXPECT_LT(differ, inside / 100);
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(filled);
        engine.Destroy(sr.gameObject());
        engine.Tick(1.0 / 60);
    }
}

TEST_F(RenderTest, SlicedPanelsAndRadialFillsDrawTheirShapes) {
    assets.Text("ui/slices.json", R"({"frame": {"left": 4, "right": 4, "top": 4, "bottom": 4}})");
    auto frame = assets.Png("ui/frame", 12, 12, {255, 255, 255, 255}, 4, {255, 0, 0, 255});
    auto dot = assets.Png("ui/dot", 16, 16, {0, 255, 0, 255});
    auto& canvas = sdltest::MakeCanvas(engine);
    canvas.Fit(1080, 1920);  // one canvas unit per pixel
    auto& panel =
        AddGraphic<eng::Image>(engine, "panel", canvas.transform(), {-300, 0}, {200, 100});
    panel.sprite = frame;
    panel.type = eng::Image::Type::Sliced;
    auto& dial = AddGraphic<eng::Image>(engine, "dial", canvas.transform(), {300, 0}, {200, 200});
    dial.sprite = dot;
    dial.type = eng::Image::Type::Filled;
    dial.fillMethod = eng::Image::FillMethod::Radial360;
    dial.fillOrigin = 2;
    dial.fillAmount = 0.25f;  // the top right quarter
    SDL_Surface* s = Render(1080, 1920);
    // Panel spans x 140..340, y 910..1010: 4 px red border, white inside even when stretched.
    ExpectPixel(s, 142, 960, {255, 0, 0});
    ExpectPixel(s, 240, 912, {255, 0, 0});
    ExpectPixel(s, 150, 960, {255, 255, 255});
    ExpectPixel(s, 240, 960, {255, 255, 255});
    // Dial centred on (840, 960), radius 100.
    ExpectPixel(s, 880, 920, {0, 255, 0});  // top right: filled
    ExpectPixel(s, 800, 920, {0, 0, 0});    // top left: not yet
    ExpectPixel(s, 880, 1000, {0, 0, 0});   // bottom right: not yet
}

TEST_F(RenderTest, NineSliceCellsLeaveNoSeamsAtFractionalPlaces) {
    assets.Text("ui/slices.json", R"({"solid": {"left": 7, "right": 7, "top": 7, "bottom": 7}})");
    auto solid = assets.Png("ui/solid", 21, 21, {255, 255, 255, 255});
    auto& canvas = sdltest::MakeCanvas(engine);
    canvas.Fit(1080, 1920);
    // Cell edges between pixels: the middle column ends at 583.95 and the right one starts there.
    auto& panel = AddGraphic<eng::Image>(engine, "panel", canvas.transform(), {0.6f, -0.6f},
                                         {100.9f, 100.9f});
    panel.sprite = solid;
    panel.type = eng::Image::Type::Sliced;
    SDL_Surface* s = Render(1080, 1920);
    int gaps = 0;
    for (int i = 494; i < 588; ++i) {
        gaps += PixelAt(s, i, 960).r < 250;
        gaps += PixelAt(s, 540, i + 420).r < 250;
    }
    EXPECT_EQ(gaps, 0);
}

TEST_F(RenderTest, TextDrawsInItsColourWithAnOutlineAndFollowsItsAlignment) {
    ASSERT_FALSE(eng::UiFontFile().empty()) << "the UI font is missing";
    auto& canvas = sdltest::MakeCanvas(engine);
    canvas.Fit(1080, 1920);
    struct Case {
        eng::Text::Align align;
        int expectLeft, expectRight;  // columns the ink must stay within
    };
    for (const Case c :
         {Case{eng::Text::Align::Left, 340, 740}, Case{eng::Text::Align::Right, 340, 740},
          Case{eng::Text::Align::Center, 340, 740}}) {
        for (auto* g : engine.FindObjectsOfType<eng::Text>())
            engine.DestroyImmediate(g->gameObject());
        auto& t = AddGraphic<eng::Text>(engine, "t", canvas.transform(), {0, 0}, {400, 120});
        t.text = "Level 1";
        t.fontSize = 80;
        t.color = {1, 1, 0, 1};
        t.outlineColor = {0, 0, 1, 1};
        t.outlineWidth = 6;
        t.alignment = c.align;
        SDL_Surface* s = Render(1080, 1920);
        int inkMin = 1080, inkMax = -1, yellow = 0, blue = 0;
        for (int y = 850; y < 1070; ++y)
            for (int x = 0; x < 1080; ++x) {
                const SDL_Color p = PixelAt(s, x, y);
                if (p.r + p.g + p.b < 60) continue;
                inkMin = std::min(inkMin, x);
                inkMax = std::max(inkMax, x);
                if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
                if (p.b > 200 && p.r < 60 && p.g < 60) ++blue;
            }
        EXPECT_GT(yellow, 500);
        EXPECT_GT(blue, 500);
        EXPECT_GE(inkMin, c.expectLeft - 8);  // the outline may reach a few pixels beyond
        EXPECT_LE(inkMax, c.expectRight + 8);
        if (c.align == eng::Text::Align::Left) {
            EXPECT_LT(inkMin, 360);
        } else if (c.align == eng::Text::Align::Right) {
            EXPECT_GT(inkMax, 720);
        } else {
            EXPECT_NEAR((inkMin + inkMax) / 2.0, 540, 12);
        }
    }
}

TEST_F(RenderTest, TurnedTextShowsTheUprightTextTurned) {
    ASSERT_FALSE(eng::UiFontFile().empty()) << "the UI font is missing";
    auto& canvas = sdltest::MakeCanvas(engine);
    canvas.Fit(1080, 1920);
    auto& t = AddGraphic<eng::Text>(engine, "t", canvas.transform(), {0, 0}, {400, 120});
    t.text = "+300";
    t.fontSize = 80;
    t.color = {1, 1, 0, 1};
    t.outlineColor = {0, 0, 1, 1};
    t.outlineWidth = 6;
    SDL_Surface* upright = SDL_DuplicateSurface(Render(1080, 1920));
    ASSERT_NE(upright, nullptr);
    // A screen pixel at (p, q) from the centre shows, a quarter turn anticlockwise, what the
    // upright text shows at (-q, p); at other angles as much ink shows.
    struct Case {
        float degrees;
        bool quarter;
    };
    auto ink = [](SDL_Color p, int* yellow, int* blue) {
        *yellow += p.r > 200 && p.g > 200 && p.b < 60;
        *blue += p.b > 200 && p.r < 60 && p.g < 60;
    };
    int uprightYellow = 0, uprightBlue = 0;
    for (int y = 700; y < 1220; ++y)
        for (int x = 280; x < 800; ++x) ink(PixelAt(upright, x, y), &uprightYellow, &uprightBlue);
    ASSERT_GT(uprightYellow, 1000);
    ASSERT_GT(uprightBlue, 1000);
    for (const Case k : {Case{90, true}, Case{30, false}, Case{-147, false}}) {
        SCOPED_TRACE(k.degrees);
        t.transform().SetLocalEulerAngles({0, 0, k.degrees});
        SDL_Surface* turned = Render(1080, 1920);
        int yellow = 0, blue = 0;
        long differ = 0;
        for (int q = -260; q < 260; ++q)
            for (int p = -260; p < 260; ++p) {
                const SDL_Color a = PixelAt(turned, 540 + p, 960 + q);
                ink(a, &yellow, &blue);
                if (!k.quarter) continue;
                bool found = false;  // the two may round an edge to either side
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx) {
                        const SDL_Color b = PixelAt(upright, 540 - q + dx, 960 + p + dy);
                        found = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                          std::abs(a.b - b.b)}) <= 24;
                    }
                differ += !found;
            }
        EXPECT_NEAR(yellow, uprightYellow, uprightYellow / 10);
        EXPECT_NEAR(blue, uprightBlue, uprightBlue / 10);
        EXPECT_LT(differ, (uprightYellow + uprightBlue) / 100);
    }
    SDL_FreeSurface(upright);
}

// Pictures and fonts come from libraries opened when first needed. A machine without one still
// draws the rest of the frame, and the game says once what it leaves out.
TEST_F(RenderTest, WithoutThePictureOrTheFontLibraryTheRestIsDrawnAndTheGameSaysSoOnce) {
    sdltest::MakeCamera(engine, 5);  // 192 px per unit on 1080 x 1920
    AddSprite(engine, "square", assets.Png("white", 100, 100, {255, 255, 255, 255}), "Default", 0);
    auto& canvas = sdltest::MakeCanvas(engine);
    canvas.Fit(1080, 1920);
    auto& text = AddGraphic<eng::Text>(engine, "t", canvas.transform(), {0, 600}, {400, 120});
    text.text = "Level 1";
    text.fontSize = 80;
    text.color = {1, 1, 0, 1};
    struct Case {
        eng::AddOn missing;
        const char* says;
        bool picture, words;  // what is still drawn
    };
    for (const Case c : {Case{eng::AddOn::Images, "SDL2_image", false, true},
                         Case{eng::AddOn::Fonts, "SDL2_ttf", true, false}}) {
        eng::SetAddOnFile(c.missing, "libtiletrio-none.so");
        testing::internal::CaptureStderr();
        Render(1080, 1920);
        SDL_Surface* s = Render(1080, 1920);  // a second frame says nothing more
        const std::string err = testing::internal::GetCapturedStderr();
        eng::SetAddOnFile(c.missing, "");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(std::string(c.says) + " from libtiletrio-none.so"), std::string::npos)
            << err;
        ExpectPixel(s, 540, 960, c.picture ? Px{255, 255, 255} : Px{0, 0, 0});
        int yellow = 0;
        for (int y = 300; y < 420; ++y)
            for (int x = 340; x < 740; ++x) {
                const SDL_Color p = PixelAt(s, x, y);
                yellow += p.r > 200 && p.g > 200 && p.b < 60;
            }
        EXPECT_EQ(yellow > 500, c.words) << yellow;
    }
}

TEST_F(RenderTest, ScreenshotRunsToTheMomentAndWritesAPngOfTheSize) {
    sdltest::MakeCamera(engine, 5);
    auto white = assets.Png("white", 100, 100, {255, 255, 255, 255});
    AddSprite(engine, "s", white, "Default", 0);
    const auto file = assets.root() / "shot.png";
    eng::SaveScreenshot(engine, 90, 160, 0.5, file.string());
    EXPECT_EQ(engine.time.frameCount, 30);
    SDL_Surface* png = eng::Images()->Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << SDL_GetError();
    EXPECT_EQ(png->w, 90);
    EXPECT_EQ(png->h, 160);
    SDL_FreeSurface(png);
    EXPECT_THROW(
        eng::SaveScreenshot(engine, 90, 160, 0, (assets.root() / "no/such/dir.png").string()),
        std::runtime_error);
}

}  // namespace
