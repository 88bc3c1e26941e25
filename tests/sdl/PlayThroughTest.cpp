// The whole desktop path: SDL mouse events into a real window (the offscreen video driver), the
// game's pointer dispatch, tiles into the row, triples vanishing, until the level is won.
#include <gtest/gtest.h>
#include <stdlib.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "../progress/TestSupport.h"
#include "board/ItemTile.h"
#include "layout/GameBoot.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHost.h"
#include "progress/Config.h"

namespace {

// Video start-up loads system libraries that keep allocations for the process life and are
// unloaded at the end (the leak checker then reports an unknown module). Those allocations
// are not ours: opening and closing the window runs with leak tracking paused.
struct UntrackedSystemAllocations {
    // The pause lasts as long as the object lives, so an exception thrown while the window opens
    // still switches tracking back on. Without the address sanitizer both ends do nothing.
    UntrackedSystemAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~UntrackedSystemAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
};

// Only queues the event: SDL copies it, and the game sees it when a later frame reads the queue.
// Fractions of a pixel are cut off. `which` stays 0, so the event does not pass for one made from
// a touch.
void PushMouse(Uint32 type, eng::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
    }
    SDL_PushEvent(&e);
}

// The tile a careful player takes next: one whose item already waits in the row, else one of
// the item with the most tiles free to take.
ItemTile* NextTile(eng::Engine& engine) {
    // Tiles count as the same item when they point to the same ItemData object; the contents are
    // not compared.
    std::map<const ItemData*, int> inRow, free;
    std::vector<ItemTile*> candidates;
    for (ItemTile* t : engine.FindObjectsOfType<ItemTile>()) {
        // A tile still on its way to the row counts as being there, so the next choice already
        // reckons with the tap before it.
        if (t->itemTileState == Config::ITEMTILE_STATE::SLOT ||
            t->itemTileState == Config::ITEMTILE_STATE::MOVE_TO_SLOT)
            ++inRow[t->itemData];
        if (t->itemTileState == Config::ITEMTILE_STATE::FLOOR && t->GetTouch_Avaiable()) {
            ++free[t->itemData];
            candidates.push_back(t);
        }
    }
    ItemTile* best = nullptr;
    int bestScore = -1;
    for (ItemTile* t : candidates) {
        // The row outweighs the floor while fewer than 100 tiles of an item are free: one waiting
        // and two free give 102, none waiting and nine free give 9. An item missing from the row's
        // map reads as 0.
        const int score = inRow[t->itemData] * 100 + free[t->itemData];
        // On equal scores the first tile found stays chosen. With no candidates the result is
        // null, and the caller waits.
        if (score > bestScore) bestScore = score, best = t;
    }
    return best;
}

TEST(PlayThrough, MouseClicksInTheWindowWinALevel) {
    // Both variables must be set before the host is created, because SDL chooses its drivers when
    // the window and renderer are made.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);  // no GL libraries to load and unload
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("tiletrio-playthrough-" + std::to_string(getpid()));
    // A process id can come round again, so a folder left by an earlier run is cleared first; its
    // saved progress would change how the game starts.
    std::filesystem::remove_all(dataDir);
    {
        eng::HostOptions options;
        options.audio = false;
        eng::Engine engine;
        std::unique_ptr<eng::SdlHost> host;
        try {
            // The guard lives only inside the try block, so tracking is on again for the game's
            // own allocations below.
            UntrackedSystemAllocations untracked;
            host = std::make_unique<eng::SdlHost>(options);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no offscreen window here: " << e.what();
        }
        engine.input.screenWidth = host->drawableWidth();
        engine.input.screenHeight = host->drawableHeight();
        GameBootOptions boot;
        boot.dataDir = dataDir;
        boot.seed = 11;
        GameBoot game(engine, boot);
        // The level choice is static state read from Config, so it has to be in place before the
        // Play scene loads.
        Config::isSelectLevel = true;
        Config::currSelectLevel = 2;  // a level without a tutorial on a fresh install
        engine.LoadSceneImmediate("Play");
        {
            UntrackedSystemAllocations untracked;  // the first present sets up the window surface
            ASSERT_TRUE(host->RunFrame(engine));
        }

        int taps = 0, frames = 0;
        // 120 seconds at 60 frames a second, 7200 frames. A level that gets stuck ends the loop
        // and fails the check after it instead of hanging.
        const int kMaxFrames = 60 * 120;
        while (Config::gameState != Config::GAME_STATE::WIN && frames < kMaxFrames) {
            ASSERT_NE(Config::gameState, Config::GAME_STATE::LOSE) << "after " << taps << " taps";
            ASSERT_TRUE(host->RunFrame(engine));
            ++frames;
            // One tap at most every 20 frames, a third of a second, and only while the level is in
            // play. The frames between let tiles move and triples vanish.
            if (Config::gameState != Config::GAME_STATE::PLAYING || frames % 20 != 0) continue;
            ItemTile* tile = NextTile(engine);
            if (!tile) continue;
            const eng::Vec2 at =
                eng::Camera::Main(engine)->WorldToScreen(tile->transform().position());
            PushMouse(SDL_MOUSEMOTION, at);
            PushMouse(SDL_MOUSEBUTTONDOWN, at);
            // The press gets a frame of its own; the release is read by the RunFrame at the top of
            // the loop. This extra frame is not counted in `frames`.
            ASSERT_TRUE(host->RunFrame(engine));
            PushMouse(SDL_MOUSEBUTTONUP, at);
            ++taps;
        }
        // The loop also ends at the frame limit, so the win has to be checked here.
        EXPECT_EQ(Config::gameState, Config::GAME_STATE::WIN)
            << taps << " taps, " << frames << " frames";
        EXPECT_TRUE(engine.FindObjectsOfType<ItemTile>().empty());
        // A triple takes three tiles, so fewer taps would mean the level was won without being
        // played.
        EXPECT_GE(taps, 3);
    }
    std::filesystem::remove_all(dataDir);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
}

// An offscreen window with a camera in the scene and its first frame on screen.
class WindowWithCamera : public ::testing::Test {
  protected:
    // Skipping or failing here keeps the test body from running, but TearDown still runs and
    // clears the variables.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        eng::HostOptions options;
        options.audio = false;
        try {
            UntrackedSystemAllocations untracked;
            host = std::make_unique<eng::SdlHost>(options);
            // The camera exists before the first step, so the first frame presented already shows
            // the scene through it.
            engine.CreateObject("Main Camera").AddComponent<eng::Camera>();
            ASSERT_TRUE(host->Step(engine));
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no offscreen window here: " << e.what();
        }
    }
    void TearDown() override {
        // Closes the window while the engine still exists and before the driver variables go.
        host.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }
    eng::Engine engine;
    std::unique_ptr<eng::SdlHost> host;
};

TEST_F(WindowWithCamera, AResizedWindowRefitsTheSceneOnTheNextFrames) {
    int resizes = 0;
    host->onResize = [&](eng::Engine& e) {
        ++resizes;
        EXPECT_EQ(e.input.screenWidth, 720);  // already synchronised when told
    };
    host->ResizeWindow(720, 960);
    // Taken after the resize request and before any frame, so the count below covers exactly the
    // three frames that follow.
    const long presented = host->presentedFrames();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(host->RunFrame(engine));
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(host->presentedFrames(), presented + 1);  // the new size, drawn whole
    // The two still frames after the redraw present nothing and leave this figure alone: it
    // describes the last frame presented, 720 * 960 = 691200 pixels.
    EXPECT_EQ(host->lastDrawnPixels(), 720 * 960);
    EXPECT_EQ(host->drawableWidth(), 720);
    EXPECT_EQ(engine.input.screenWidth, 720);
    EXPECT_EQ(engine.input.screenHeight, 960);
    EXPECT_EQ(eng::Camera::Main(engine)->pixelWidth, 720);
}

TEST_F(WindowWithCamera, AStillWindowPresentsOnlyChangesAndRedrawsWhenExposed) {
    const int w = host->drawableWidth(), h = host->drawableHeight();
    // This one frame is the step made in SetUp.
    EXPECT_EQ(host->presentedFrames(), 1);
    EXPECT_EQ(host->lastDrawnPixels(), long(w) * h);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(host->Step(engine));
    EXPECT_EQ(host->presentedFrames(), 1) << "a still screen is drawn again";

    auto& fruit = engine.CreateObject("fruit").AddComponent<eng::SpriteRenderer>();
    fruit.sprite = eng::Resources::LoadSprite("Sprite/fruits/3");
    // Without a picture the new object would draw nothing, and the checks below would fail for the
    // wrong reason.
    ASSERT_NE(fruit.sprite, nullptr);
    ASSERT_TRUE(host->Step(engine));
    EXPECT_EQ(host->presentedFrames(), 2);
    EXPECT_GT(host->lastDrawnPixels(), 0);
    EXPECT_LT(host->lastDrawnPixels(), long(w) * h / 4) << "only the new picture's area";
    ASSERT_TRUE(host->Step(engine));
    EXPECT_EQ(host->presentedFrames(), 2);

    // An exposed window may have lost its contents, so the whole area has to be drawn although
    // nothing in the scene changed.
    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&expose);
    ASSERT_TRUE(host->Step(engine));
    EXPECT_EQ(host->presentedFrames(), 3);
    EXPECT_EQ(host->lastDrawnPixels(), long(w) * h);
}

}  // namespace

TEST(PlayThrough, TheSoundDeviceOpensAfterTheFirstFrameAndKeepsTheMusic) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // SDL's dummy driver accepts sound without any device, so the test also runs on a machine that
    // has none.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // `audio` keeps its default here, unlike in the other tests, because the host has to open
        // the device.
        eng::HostOptions options;
        eng::Engine engine;
        std::unique_ptr<eng::SdlHost> host;
        try {
            UntrackedSystemAllocations untracked;
            host = std::make_unique<eng::SdlHost>(options);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no offscreen window here: " << e.what();
        }
        const eng::AudioClip music{"music1", "audio/music1"};
        // The request has to outlast the time without a device: nothing asks for the music again,
        // yet it must be playing after the first frame.
        eng::Audio::Backend().PlayMusic(music, true);  // asked for before the device is open
        EXPECT_FALSE(eng::MixerAudioOpen());
        {
            UntrackedSystemAllocations untracked;
            ASSERT_TRUE(host->RunFrame(engine));
        }
        EXPECT_TRUE(eng::MixerAudioOpen());
        EXPECT_TRUE(eng::Audio::Backend().MusicPlaying());
    }
    EXPECT_FALSE(eng::MixerAudioOpen());  // the host closes it
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

namespace {

TEST(PlayThrough, WithoutADisplayTheWindowGameSaysSoAndNamesTheWaysWithoutOne) {
    testsupport::ScopedEnv noDriver("SDL_VIDEODRIVER", std::nullopt), noX("DISPLAY", std::nullopt),
        noWayland("WAYLAND_DISPLAY", std::nullopt);
    eng::HostOptions options;
    options.audio = false;
    std::string message;
    try {
        UntrackedSystemAllocations untracked;
        eng::SdlHost host(options);
        // Reached only if the window did open, as SDL can have drivers that need neither variable.
        // The message cannot be checked then, so the test is skipped, not failed.
        GTEST_SKIP() << "a display was found without DISPLAY or WAYLAND_DISPLAY";
    } catch (const std::exception& e) {
        // Copied out because the exception ends with this block.
        message = e.what();
    }
    // Only these fragments are fixed; the wording around them may change.
    EXPECT_NE(message.find("no display found"), std::string::npos) << message;
    EXPECT_NE(message.find("--screenshot"), std::string::npos) << message;
    EXPECT_NE(message.find("tiletrio-driver"), std::string::npos) << message;
}

}  // namespace
