// The text cache: one texture per distinct string and size, reused, and bounded when labels keep
// changing (a countdown makes a new string every second).
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlHost.h"

namespace {

class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        ASSERT_FALSE(eng::UiFontFile().empty());
    }
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::TextCache> cache;
};

TEST_F(TextCacheTest, ReusesRenderedStringsAndSeparatesSizesAndOutlines) {
    cache = std::make_unique<eng::TextCache>(renderer, eng::UiFontFile());
    const auto* a = cache->Get("Level 3", 40, 0, eng::TextCache::Align::Center);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->Get("Level 3", 40, 0, eng::TextCache::Align::Center), a);
    const auto* big = cache->Get("Level 3", 80, 0, eng::TextCache::Align::Center);
    ASSERT_NE(big, nullptr);
    EXPECT_GT(big->width, a->width * 3 / 2);
    const auto* outlined = cache->Get("Level 3", 40, 3, eng::TextCache::Align::Center);
    ASSERT_NE(outlined, nullptr);
    EXPECT_NE(outlined->outline, nullptr);
    EXPECT_EQ(outlined->outlinePx, 3);
    EXPECT_EQ(a->outline, nullptr);
    // Two lines are taller than one.
    const auto* two = cache->Get("Level\n3", 40, 0, eng::TextCache::Align::Center);
    ASSERT_NE(two, nullptr);
    EXPECT_GT(two->height, a->height * 3 / 2);
    EXPECT_EQ(cache->Get("", 40, 0, eng::TextCache::Align::Center), nullptr);
}

TEST_F(TextCacheTest, StaysBoundedWhileLabelsChangeAndKeepsWhatIsStillDrawn) {
    cache = std::make_unique<eng::TextCache>(renderer, eng::UiFontFile());
    const auto* coins = cache->Get("Coins", 30, 0, eng::TextCache::Align::Left);
    for (int i = 0; i < 1000; ++i) {  // a countdown: a new label every frame
        cache->Get(std::to_string(i), 30, 0, eng::TextCache::Align::Left);
        EXPECT_EQ(cache->Get("Coins", 30, 0, eng::TextCache::Align::Left), coins);
        cache->EndFrame();
        ASSERT_LE(cache->size(), 256u + 1) << i;
    }
}

TEST_F(TextCacheTest, AMissingFontDrawsNothingAndSaysSoOnce) {
    cache = std::make_unique<eng::TextCache>(renderer, "/no/such/font.ttf");
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache->Get("a", 30, 0, eng::TextCache::Align::Left), nullptr);
    EXPECT_EQ(cache->Get("b", 31, 0, eng::TextCache::Align::Left), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
