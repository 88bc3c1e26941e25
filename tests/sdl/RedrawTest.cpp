// Drawing only what changed: every kind of change to the scene reaches the screen, an unchanged
// frame draws nothing, and the pixels after a partial redraw equal a full redraw of the scene.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "SdlTestSupport.h"
#include "platform/Tween.h"
#include "platform/Viewport.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using sdltest::AddGraphic;
using sdltest::AddSprite;

constexpr int kW = 240, kH = 320;

// A small board and a small canvas with one of everything the renderer draws: pictures drawn
// smaller and larger than their files, a rotated one, a nine-slice panel, a fill, a text, a
// group's alpha.
struct Scene {
    sdltest::TempAssets assets;
    eng::Engine engine;
    eng::Camera* camera;
    eng::SpriteRenderer *red, *blue, *turned;
    eng::GameObject* holder;
    eng::Image *panel, *bar, *dial;
    eng::Text* label;
    eng::CanvasGroup* group;
    eng::SpritePtr green, pink;  // pink: the size of red's picture

    Scene() {
        assets.Text("ui/slices.json",
                    R"({"frame": {"left": 8, "right": 8, "top": 8, "bottom": 8}})");
        auto white = assets.Png("white", 100, 100, {255, 255, 255, 255}, 10, {200, 100, 0, 255});
        auto small = assets.Png("small", 10, 10, {0, 0, 255, 255}, 2, {0, 255, 255, 255});
        green = assets.Png("green", 64, 64, {0, 200, 0, 160});
        pink = assets.Png("pink", 100, 100, {255, 150, 200, 255}, 10, {90, 0, 60, 255});
        auto frame = assets.Png("ui/frame", 24, 24, {255, 255, 255, 255}, 8, {255, 0, 0, 255});
        camera = &sdltest::MakeCamera(engine, 8);  // 20 px per unit
        holder = &engine.CreateObject("holder");
        red = &AddSprite(engine, "red", white, "Floor1", 0, {-1, 2, 0}, &holder->transform());
        red->color = {1, 0.5f, 0.5f, 1};
        blue = &AddSprite(engine, "blue", small, "Floor1", 1, {-0.5f, 2.3f, 0});
        blue->transform().SetLocalScale({2.5f, 2.5f, 1});
        turned = &AddSprite(engine, "turned", white, "Floor2", 0, {1.5f, 2, 0});
        turned->transform().SetLocalEulerAngles({0, 0, 30});

        auto& canvas = sdltest::MakeCanvas(engine);
        canvas.Fit(kW, kH);
        group = &canvas.gameObject().AddComponent<eng::CanvasGroup>();
        panel =
            &AddGraphic<eng::Image>(engine, "panel", canvas.transform(), {-250, -300}, {400, 250});
        panel->sprite = frame;
        panel->type = eng::Image::Type::Sliced;
        bar = &AddGraphic<eng::Image>(engine, "bar", canvas.transform(), {200, -300}, {400, 120});
        bar->sprite = white;
        bar->type = eng::Image::Type::Filled;
        bar->fillAmount = 0.7f;
        dial = &AddGraphic<eng::Image>(engine, "dial", canvas.transform(), {250, -650}, {200, 200});
        dial->sprite = white;
        dial->type = eng::Image::Type::Filled;
        dial->fillMethod = eng::Image::FillMethod::Radial360;
        dial->fillAmount = 0.4f;
        label =
            &AddGraphic<eng::Text>(engine, "label", canvas.transform(), {-150, -650}, {500, 150});
        label->text = "Level 7";
        label->fontSize = 90;
        label->outlineColor = {0, 0, 0, 1};
        label->outlineWidth = 6;
    }
};

// A software renderer on a surface that keeps its pixels between frames, as a window does.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    eng::SdlRenderer draw{renderer, eng::UiFontFile(), surface->format->format};
    eng::DrawList list;
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // One frame; the pixels drawn.
    long Frame(eng::Engine& engine) {
        eng::StepFrame(engine, kW, kH, 1.0 / 60);
        list.Build(engine, kW, kH);
        long pixels = 0;
        for (const eng::PixelRect& r : draw.DrawChanges(list, false)) pixels += r.Area();
        SDL_RenderFlush(renderer);
        return pixels;
    }
};

long DifferentPixels(SDL_Surface* a, SDL_Surface* b) {
    long n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            n += std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch + x * 4,
                             static_cast<char*>(b->pixels) + y * b->pitch + x * 4, 3) != 0;
    return n;
}

// The pixels of the target that differ from the scene drawn in full now.
long StalePixels(eng::Engine& engine, const Target& target) {
    SDL_Surface* full = eng::RenderOffscreen(engine, kW, kH);
    if (!full) return -1;
    const long n = DifferentPixels(target.surface, full);
    SDL_FreeSurface(full);
    return n;
}

TEST(Redraw, EveryKindOfChangeRedrawsItsAreaAndMatchesAFullRedraw) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"a sprite moves",
         [](Scene& s) {
             s.blue->transform().SetLocalPosition({0, 1, 0});
         }},
        {"its parent moves",
         [](Scene& s) {
             s.holder->transform().SetLocalPosition({0.3f, 0, 0});
         }},
        {"a sprite turns",
         [](Scene& s) {
             s.turned->transform().SetLocalEulerAngles({0, 0, 50});
         }},
        {"a sprite grows",
         [](Scene& s) {
             s.red->transform().SetLocalScale({1.3f, 1.3f, 1});
         }},
        {"a sprite shows another picture", [](Scene& s) { s.red->sprite = s.green; }},
        // The same corners in the draw list as before.
        {"a sprite shows another picture of the same size",
         [](Scene& s) { s.red->sprite = s.pink; }},
        {"a sprite's colour",
         [](Scene& s) {
             s.red->color = {0.2f, 1, 0.2f, 1};
         }},
        {"a sprite fades", [](Scene& s) { s.red->color = s.red->color->WithAlpha(0.4f); }},
        {"the drawing order of two sprites", [](Scene& s) { s.blue->sortingOrder = -1; }},
        {"a sprite's layer", [](Scene& s) { s.red->sortingLayerName = "Move"; }},
        {"an object is deactivated", [](Scene& s) { s.turned->gameObject().SetActive(false); }},
        {"a renderer is disabled", [](Scene& s) { s.blue->SetEnabled(false); }},
        {"an object is destroyed", [](Scene& s) { s.engine.Destroy(s.red->gameObject()); }},
        {"an object is created",
         [](Scene& s) {
             AddSprite(s.engine, "new", s.green, "Move", 0, {2, -2, 0});
         }},
        {"a text changes", [](Scene& s) { s.label->text = "Level 8"; }},
        {"a text's colour",
         [](Scene& s) {
             s.label->color = {1, 1, 0, 1};
         }},
        {"a fill drains", [](Scene& s) { s.bar->fillAmount = 0.55f; }},
        {"a radial fill", [](Scene& s) { s.dial->fillAmount = 0.8f; }},
        {"an image's colour",
         [](Scene& s) {
             s.panel->color = {0.5f, 0.5f, 1, 1};
         }},
        {"a panel's size",
         [](Scene& s) {
             s.panel->gameObject().rectTransform()->sizeDelta = {300, 300};
         }},
        {"two images swap places in the hierarchy",
         [](Scene& s) { s.panel->transform().SetAsLastSibling(); }},
        {"a group's alpha", [](Scene& s) { s.group->alpha = 0.5f; }},
        {"the camera moves",
         [](Scene& s) {
             s.camera->transform().SetPosition({0.5f, 0, -10});
         }},
        {"the background colour",
         [](Scene& s) {
             s.camera->backgroundColor = {0, 0, 0.5f, 1};
         }},
        {"a tween runs",
         [](Scene& s) {
             s.engine.tweens().Move(s.blue->transform(), {3, -3, 0}, 1);
         }},
        {"a scene is loaded",
         [](Scene& s) {
             s.engine.RegisterScene("other", [](eng::Engine& e) { sdltest::MakeCamera(e, 8); });
             s.engine.LoadScene("other");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        Target target;
        ASSERT_GT(target.Frame(scene.engine), 0);  // the first frame draws everything
        EXPECT_EQ(target.Frame(scene.engine), 0) << "an unchanged frame draws nothing";
        c.change(scene);
        EXPECT_GT(target.Frame(scene.engine), 0) << "the change is not drawn";
        EXPECT_EQ(StalePixels(scene.engine, target), 0) << "the screen shows a stale picture";
    }
}

TEST(Redraw, AFrameOfSmallChangesDrawsOnlyTheirAreas) {
    Scene scene;
    Target target;
    target.Frame(scene.engine);
    scene.bar->fillAmount = 0.5f;
    const long drawn = target.Frame(scene.engine);
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, kW * kH / 4);
}

TEST(Redraw, AMoveThatLandsOnTheSamePixelsDrawsNothing) {
    Scene scene;
    Target target;
    target.Frame(scene.engine);
    // A fiftieth of a pixel: the pictures land where they did.
    scene.red->transform().SetLocalPosition({-1.001f, 2, 0});
    scene.label->transform().SetLocalPosition(scene.label->transform().localPosition() +
                                              eng::Vec3{0.02f, 0, 0});
    EXPECT_EQ(target.Frame(scene.engine), 0);
    scene.red->transform().SetLocalPosition({-0.9f, 2, 0});  // two pixels
    EXPECT_GT(target.Frame(scene.engine), 0);
}

TEST(Redraw, WhatAnOpaquePictureCoversIsNotDrawnAndItsChangesDrawNothing) {
    Scene scene;
    // A popup over everything: opaque inside, with a see-through rim 4 px wide.
    scene.assets.Text("ui/slices.json",
                      R"({"popup": {"left": 8, "right": 8, "top": 8, "bottom": 8}})");
    auto popup = scene.assets.Png("ui/popup", 32, 32, {250, 240, 220, 255}, 4, {0, 0, 0, 0});
    auto& top = sdltest::MakeCanvas(scene.engine, "UI", 10);
    top.Fit(kW, kH);
    auto& cover =
        AddGraphic<eng::Image>(scene.engine, "cover", top.transform(), {0, 0}, {1080, 1920});
    cover.sprite = popup;
    cover.type = eng::Image::Type::Sliced;
    Target target;
    target.Frame(scene.engine);
    const int callsWithCover = target.draw.lastBatchCount();
    EXPECT_LE(callsWithCover, 9 + 1) << "what lies under the popup is drawn";

    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool shows;
    };
    const Case cases[] = {
        {"a picture under it moves",
         [](Scene& s) {
             s.blue->transform().SetLocalPosition({0, 1, 0});
         },
         false},
        {"a turned one turns",
         [](Scene& s) {
             s.turned->transform().SetLocalEulerAngles({0, 0, 60});
         },
         false},
        {"a text under it changes", [](Scene& s) { s.label->text = "Level 9"; }, false},
        // The camera's edge lies under the see-through rim.
        {"the background colour",
         [](Scene& s) {
             s.camera->backgroundColor = {0, 0, 0.5f, 1};
         },
         true},
        {"the popup fades", [&cover](Scene&) { cover.color = cover.color->WithAlpha(0.9f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(scene);
        if (c.shows)
            EXPECT_GT(target.Frame(scene.engine), 0);
        else
            EXPECT_EQ(target.Frame(scene.engine), 0);
        EXPECT_EQ(StalePixels(scene.engine, target), 0) << "the screen shows a stale picture";
    }
}

TEST(Redraw, UnderAFadingDimTheScreenIsCopiedNotDrawnAgainAndMatchesAFullRedraw) {
    // A popup's dim over the whole screen with a panel on it; the scene under the dim is kept
    // as a layer while the dim is up.
    Scene scene;
    auto white = scene.assets.Png("ui/dim", 4, 4, {255, 255, 255, 255});
    auto& top = sdltest::MakeCanvas(scene.engine, "UI", 10);
    top.Fit(kW, kH);
    auto& dim = AddGraphic<eng::Image>(scene.engine, "dim", top.transform(), {0, 0}, {1100, 1960});
    dim.sprite = white;
    dim.color = {0.1f, 0.05f, 0.1f, 0.1f};
    // An opaque panel in the upper part of the screen, clear of most of the scene.
    auto& card =
        AddGraphic<eng::Image>(scene.engine, "card", top.transform(), {0, 500}, {600, 400});
    card.sprite = scene.panel->sprite;
    card.type = eng::Image::Type::Sliced;
    // A world point under the panel's middle (20 px a unit from the screen's centre).
    const float underCard = 500 * top.scaleFactor / 20;
    Target target;
    target.Frame(scene.engine);
    dim.color = dim.color->WithAlpha(0.2f);  // as it fades in
    target.Frame(scene.engine);
    // What a frame that only changes the dim and the panel may call: the copies of the layers
    // under and with the dim, the dim, the panel's nine cells.
    constexpr int kOverCalls = 2 + 1 + 9;
    enum class Drawn { OnlyOver, Some, Nothing };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        Drawn drawn;
    };
    const Case cases[] = {
        {"the dim darkens", [&dim](Scene&) { dim.color = dim.color->WithAlpha(0.4f); },
         Drawn::OnlyOver},
        {"the dim darkens again", [&dim](Scene&) { dim.color = dim.color->WithAlpha(0.6f); },
         Drawn::OnlyOver},
        {"the panel grows",
         [&card](Scene&) {
             card.transform().SetLocalScale({1.2f, 1.2f, 1});
         },
         Drawn::OnlyOver},
        {"a picture under the dim moves",
         [](Scene& s) {
             s.blue->transform().SetLocalPosition({0, 1, 0});
         },
         Drawn::Some},
        {"a text under the dim changes", [](Scene& s) { s.label->text = "Level 12"; }, Drawn::Some},
        {"the dim fades while a picture under it turns",
         [&dim](Scene& s) {
             dim.color = dim.color->WithAlpha(0.5f);
             s.turned->transform().SetLocalEulerAngles({0, 0, 75});
         },
         Drawn::Some},
        {"the drawing order of two pictures under the dim",
         [](Scene& s) { s.blue->sortingOrder = -1; }, Drawn::Some},
        {"a picture under the dim goes under the panel",
         [underCard](Scene& s) {
             s.blue->transform().SetLocalPosition({0, underCard, 0});
         },
         Drawn::Some},
        {"it moves under the panel",
         [underCard](Scene& s) {
             s.blue->transform().SetLocalPosition({0.2f, underCard - 0.1f, 0});
         },
         Drawn::Nothing},
        {"the panel moves off it",
         [&card](Scene&) {
             card.gameObject().rectTransform()->SetAnchoredPosition({0, -300});
         },
         Drawn::Some},
        {"all rests a while",
         [&target](Scene& s) {
             for (int i = 0; i < 40; ++i) target.Frame(s.engine);
         },
         Drawn::Nothing},
        {"then a picture under the dim moves",
         [](Scene& s) {
             s.blue->transform().SetLocalPosition({-1, 1, 0});
         },
         Drawn::Some},
        {"then the dim fades", [&dim](Scene&) { dim.color = dim.color->WithAlpha(0.3f); },
         Drawn::Some},
        {"and fades on", [&dim](Scene&) { dim.color = dim.color->WithAlpha(0.35f); },
         Drawn::OnlyOver},
        {"the dim goes", [&dim](Scene&) { dim.gameObject().SetActive(false); }, Drawn::Some},
        {"a picture moves without the dim",
         [](Scene& s) {
             s.blue->transform().SetLocalPosition({1, 0, 0});
         },
         Drawn::Some},
        {"the dim comes back", [&dim](Scene&) { dim.gameObject().SetActive(true); }, Drawn::Some},
        {"and fades", [&dim](Scene&) { dim.color = dim.color->WithAlpha(0.2f); }, Drawn::OnlyOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(scene);
        const long drawn = target.Frame(scene.engine);
        EXPECT_EQ(StalePixels(scene.engine, target), 0) << "the screen shows a stale picture";
        if (c.drawn == Drawn::Nothing) {
            EXPECT_EQ(drawn, 0) << "what the panel covers is drawn on the screen";
            continue;
        }
        EXPECT_GT(drawn, 0) << "the change is not drawn";
        if (c.drawn == Drawn::OnlyOver) {
            EXPECT_LE(target.draw.lastBatchCount(), kOverCalls) << "the screen under it is drawn";
        }
    }
}

TEST(Redraw, InAColumnOfAWideWindowAFadingDimIsBlendedOverTheLayerAlone) {
    constexpr int kWideW = 2 * kW;
    const eng::GameArea area = eng::GameAreaIn(kWideW, kH);
    ASSERT_GT(area.x, 0) << "the game is not shown in a column";
    sdltest::TempAssets assets;
    eng::Engine engine;
    sdltest::MakeCamera(engine, 8);
    auto white = assets.Png("white", 100, 100, {255, 255, 255, 255}, 10, {200, 100, 0, 255});
    for (int i = 0; i < 6; ++i)  // more pictures under the dim than a layered frame makes calls
        AddSprite(engine, "tile", white, "Floor1", i, {-2.5f + float(i), float(i % 3) - 1, 0});
    auto& top = sdltest::MakeCanvas(engine, "UI", 10);
    top.Fit(area.width, area.height);
    auto& dim = AddGraphic<eng::Image>(engine, "dim", top.transform(), {0, 0}, {1100, 1960});
    dim.sprite = assets.Png("ui/dim", 4, 4, {255, 255, 255, 255});
    dim.color = {0, 0, 0, 0.1f};

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWideW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        eng::SdlRenderer draw{renderer, eng::UiFontFile(), surface->format->format};
        eng::DrawList list;
        auto frame = [&] {
            eng::StepFrame(engine, area.width, area.height, 1.0 / 60);
            list.Build(engine, area.width, area.height, {float(area.x), float(area.y)});
            draw.DrawChanges(list, false);
            SDL_RenderFlush(renderer);
        };
        frame();
        for (int step = 1; step <= 6; ++step) {
            SCOPED_TRACE(step);
            dim.color = dim.color->WithAlpha(0.1f * float(step + 1));
            frame();
            SDL_Surface* full = eng::RenderOffscreen(engine, kWideW, kH);
            ASSERT_TRUE(full);
            EXPECT_EQ(DifferentPixels(surface, full), 0) << "the screen shows a stale picture";
            SDL_FreeSurface(full);
            // From the second step on: a copy of the layer under the dim, the dim, a copy of the
            // layer with it, instead of the pictures under it.
            if (step > 1) {
                EXPECT_LE(draw.lastBatchCount(), 3) << "the screen under it is drawn";
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(Redraw, APictureThatGrowsEndsDrawnAtItsOwnSizeAsAFullRedrawDrawsIt) {
    // While it grows it may be stretched from a copy of a nearby size; once it holds still the
    // next frame draws it from a copy of its own size.
    Scene scene;
    Target target;
    target.Frame(scene.engine);
    scene.panel->transform().SetLocalScale({0.4f, 0.4f, 1});
    scene.bar->transform().SetLocalScale({0.4f, 0.4f, 1});
    scene.engine.tweens().Scale(scene.panel->transform(), 1.1f, 0.3f);
    scene.engine.tweens().Scale(scene.bar->transform(), 1.1f, 0.3f);
    long drawn = 0;
    for (int i = 0; i < 18; ++i) drawn += target.Frame(scene.engine);  // 0.3 s
    EXPECT_GT(drawn, 0);
    for (int i = 0; i < 3; ++i) target.Frame(scene.engine);
    EXPECT_EQ(target.Frame(scene.engine), 0) << "it keeps being drawn at rest";
    EXPECT_EQ(StalePixels(scene.engine, target), 0);
}

// A square picture of side `side` with a see-through ring of another colour round it.
eng::SpritePtr RingPng(Scene& scene, const std::string& name, int side) {
    return scene.assets.Png(name, side, side, {250, 200, 40, 255}, side / 8, {30, 90, 200, 120});
}

// That picture on the scene's canvas, `units` across.
eng::Image& RingOnCanvas(Scene& scene, const std::string& name, int side, float units) {
    auto& canvas = *scene.engine.FindObjectOfType<eng::Canvas>();
    auto& image =
        AddGraphic<eng::Image>(scene.engine, name, canvas.transform(), {0, 100}, {units, units});
    image.sprite = RingPng(scene, name, side);
    return image;
}

// Frames for half a second, giving the loader's thread time to read what it was asked for.
void FramesWhileTheLoaderReads(Scene& scene, Target& target) {
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        target.Frame(scene.engine);
    }
}

TEST(Redraw, APictureReadAheadWhileHiddenShowsAsOneLoadedWhenDrawn) {
    // A large see-through picture on a hidden node, read ahead on the loader's thread; then its
    // file goes (only its halving was kept) and the node shows, scaling in and coming to rest
    // below half the picture's size: drawn from the halving, with no file to read.
    Scene scene;
    eng::Image& wheel = RingOnCanvas(scene, "ring", 480, 500);
    wheel.gameObject().SetActive(false);
    Target target;
    target.Frame(scene.engine);
    target.draw.ReadAhead({wheel.sprite.get()});
    FramesWhileTheLoaderReads(scene, target);
    std::filesystem::remove(scene.assets.root() / "ring.png");
    wheel.gameObject().SetActive(true);
    wheel.transform().SetLocalScale({0.2f, 0.2f, 1});
    scene.engine.tweens().Scale(wheel.transform(), 0.9f, 0.3f);
    for (int i = 0; i < 24; ++i) target.Frame(scene.engine);
    EXPECT_EQ(target.Frame(scene.engine), 0) << "it keeps being drawn at rest";
    RingPng(scene, "ring", 480);  // the file back, for the full redraw
    EXPECT_EQ(StalePixels(scene.engine, target), 0);
}

TEST(Redraw, APictureWhosePixelsWereLetGoIsDrawnFromItsHalvingUntilTheyAreReadAgain) {
    // Drawn at a third of its size (a halving is made), then at most of it, then at rest
    // until its own pixels are let go; a new large size neither waits for the file nor stays
    // coarse: the halving stands in until the loader's thread has read the file again.
    Scene scene;
    eng::Image& image = RingOnCanvas(scene, "disc", 200, 700);
    image.transform().SetLocalScale({0.4f, 0.4f, 1});
    Target target;
    target.Frame(scene.engine);
    image.transform().SetLocalScale({1, 1, 1});
    for (int i = 0; i < 150; ++i) target.Frame(scene.engine);  // 2.5 s at rest
    image.transform().SetLocalScale({1.2f, 1.2f, 1});
    target.Frame(scene.engine);
    EXPECT_GT(StalePixels(scene.engine, target), 0) << "it waited for the file";
    FramesWhileTheLoaderReads(scene, target);
    EXPECT_EQ(target.Frame(scene.engine), 0) << "it keeps being drawn at rest";
    EXPECT_EQ(StalePixels(scene.engine, target), 0);
}

TEST(Redraw, TintsShowTheSameWhileTheyChangeAndOnceTheyHold) {
    // Over the black background a pixel shows its colour times the tint, times their alphas.
    // SDL tints a picture while its tint changes; once the tint holds the copy carries it.
    struct Case {
        const char* what;
        SDL_Color fill, border;
    };
    const Case cases[] = {
        {"a see-through picture", {255, 220, 0, 120}, {255, 0, 160, 200}},
        {"an opaque picture", {120, 240, 60, 255}, {255, 255, 255, 255}},
        {"a picture of one colour", {200, 100, 250, 176}, {200, 100, 250, 176}},
    };
    const eng::Color tints[] = {{1, 0.8f, 0.6f, 0.9f}, {1, 0.8f, 0.6f, 0.7f}, {0.5f, 1, 1, 0.7f},
                                {0.5f, 1, 1, 0.7f},    {0.5f, 1, 1, 0.7f},    {0.5f, 1, 1, 0.4f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        sdltest::TempAssets assets;
        eng::Engine engine;
        sdltest::MakeCamera(engine, 8);  // 20 px per unit
        auto& picture = AddSprite(engine, "picture", assets.Png("p", 40, 40, k.fill, 10, k.border),
                                  "Default", 0);
        picture.transform().SetLocalScale({15, 15, 1});  // 120 px, drawn from a resized copy
        Target target;
        for (const eng::Color& tint : tints) {
            SCOPED_TRACE(tint.a);
            picture.color = tint;
            target.Frame(engine);
            auto expect = [&](int x, int y, SDL_Color c) {
                const float a = c.a / 255.f * tint.a;
                const SDL_Color got = sdltest::PixelAt(target.surface, x, y);
                EXPECT_NEAR(got.r, c.r * tint.r * a, 3) << x << "," << y;
                EXPECT_NEAR(got.g, c.g * tint.g * a, 3) << x << "," << y;
                EXPECT_NEAR(got.b, c.b * tint.b * a, 3) << x << "," << y;
            };
            expect(kW / 2, kH / 2, k.fill);
            expect(kW / 2 - 55, kH / 2, k.border);
        }
        EXPECT_EQ(StalePixels(engine, target), 0);
    }
}

TEST(Redraw, APictureTurningEveryFrameUnderAFadingDimMatchesAFullRedrawEachFrame) {
    // The turned copies of one frame are written over by the next ones.
    Scene scene;
    auto& top = sdltest::MakeCanvas(scene.engine, "UI", 10);
    top.Fit(kW, kH);
    auto& dim = AddGraphic<eng::Image>(scene.engine, "dim", top.transform(), {0, 0}, {1080, 1920});
    dim.sprite = scene.assets.Png("ui/dim", 4, 4, {20, 10, 40, 176});
    Target target;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        scene.turned->transform().SetLocalEulerAngles({0, 0, 30.f + 7 * i});
        dim.color = {1, 1, 1, i < 6 ? 0.3f + 0.1f * i : 0.8f};
        EXPECT_GT(target.Frame(scene.engine), 0);
        EXPECT_EQ(StalePixels(scene.engine, target), 0) << "the screen shows a stale picture";
    }
}

}  // namespace
