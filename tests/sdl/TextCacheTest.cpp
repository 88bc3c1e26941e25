// The text cache: one texture per distinct string and size, reused, and bounded when labels keep
// changing (a countdown makes a new string every second); counters set in tabular digits.
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

TEST_F(TextCacheTest, FontsOfSizesNoLongerAskedForCloseAndOpenAgainWhenAskedOnceMore) {
    // A popup scaling in asks for its labels at many sizes once; a label's box fitted by trial
    // measures at many more. Texts of those sizes come out the same after their fonts went.
    cache = std::make_unique<eng::TextCache>(renderer, eng::UiFontFile());
    eng::TextFitRequest fit;
    fit.pixelSize = 60;
    fit.minPixelSize = 10;
    fit.bestFit = true;
    fit.boxWidth = 90;
    fit.boxHeight = 40;
    const eng::FittedText fitted = cache->Fit("LUCKY SPIN", fit);
    std::vector<std::pair<int, int>> sizes;
    for (int px = 12; px < 60; px += 2) {
        const auto* r = cache->Get("+50", px, px % 4 == 0 ? 2 : 0, eng::TextCache::Align::Center);
        ASSERT_NE(r, nullptr);
        sizes.emplace_back(r->width, r->height);
    }
    for (int i = 0; i < 300; ++i) cache->EndFrame();  // long past every entry and font
    size_t k = 0;
    for (int px = 12; px < 60; px += 2, ++k) {
        const auto* r = cache->Get("+50", px, px % 4 == 0 ? 2 : 0, eng::TextCache::Align::Center);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(std::make_pair(r->width, r->height), sizes[k]) << px;
    }
    EXPECT_EQ(cache->Fit("LUCKY SPIN", fit).pixelSize, fitted.pixelSize);
}

// How much a rendered fill lights up a black target: the sum of its red over its pixels.
long Ink(SDL_Renderer* renderer, SDL_Surface* target, const eng::TextCache::Rendered& r) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect dst{0, 0, r.width, r.height};
    SDL_RenderCopy(renderer, r.fill, nullptr, &dst);
    SDL_RenderFlush(renderer);
    long sum = 0;
    for (int y = 0; y < target->h; ++y)
        for (int x = 0; x < target->w; ++x)
            sum += static_cast<const uint8_t*>(target->pixels)[y * target->pitch + x * 4];
    return sum;
}

TEST_F(TextCacheTest, TabularDigitsGiveACounterOneWidthWhileItRolls) {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 120, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    cache = std::make_unique<eng::TextCache>(renderer, eng::UiFontFile());
    using Align = eng::TextCache::Align;
    auto get = [&](const std::string& text, bool tabular, int outline = 0) {
        const auto* r = cache->Get(text, 40, outline, Align::Right, tabular);
        EXPECT_NE(r, nullptr) << text;
        return r ? *r : eng::TextCache::Rendered{};
    };
    // The font's own digits differ in width, so "1111" would be narrower than "8888".
    ASSERT_LT(get("1111", false).width, get("8888", false).width);
    const int four = get("1111", true).width;
    for (const char* text : {"8888", "1854", "2019", "0000", "7171"})
        EXPECT_EQ(get(text, true).width, four) << text;
    // A count rolling up, with and without its outline: every step as wide as the first.
    const eng::TextCache::Rendered first = get("1000", true, 3);
    for (int n = 1000; n <= 1854; n += 7) {
        const eng::TextCache::Rendered r = get(std::to_string(n), true, 3);
        ASSERT_EQ(r.width, first.width) << n;
        int w = 0, h = 0;
        SDL_QueryTexture(r.outline, nullptr, nullptr, &w, &h);
        ASSERT_EQ(w, r.width + 6) << n;  // the outline reaches 3 px round the fill
        ASSERT_EQ(h, r.height + 6) << n;
        cache->EndFrame();
    }
    // The same glyphs, only spaced apart: about the ink of the font's own layout.
    const long own = Ink(renderer, surface, get("1854", false));
    EXPECT_NEAR(Ink(renderer, surface, get("1854", true)), own, own / 20);
    // Lines each set in cells and stacked; text without digits is the font's own layout.
    const eng::TextCache::Rendered two = get("12\n345", true);
    EXPECT_EQ(two.width, get("345", true).width);
    EXPECT_GT(two.height, get("345", true).height * 3 / 2);
    EXPECT_EQ(cache->Get("Spin", 40, 0, Align::Right, true),
              cache->Get("Spin", 40, 0, Align::Right, false));
}

TEST_F(TextCacheTest, BestFitMeasuresTabularDigitsInTheirCells) {
    cache = std::make_unique<eng::TextCache>(renderer, eng::UiFontFile());
    const int plain = cache->Get("1111", 40, 0, eng::TextCache::Align::Center)->width;
    const int cells = cache->Get("1111", 40, 0, eng::TextCache::Align::Center, true)->width;
    ASSERT_LT(plain, cells);
    eng::TextFitRequest r;
    r.pixelSize = 40;
    r.minPixelSize = 10;
    r.wrap = false;
    r.bestFit = true;
    r.boxWidth = static_cast<float>(plain + cells) / 2;  // room for the ones, not for the cells
    r.boxHeight = 200;
    EXPECT_EQ(cache->Fit("1111", r).pixelSize, 40);
    r.tabularDigits = true;
    const eng::FittedText fitted = cache->Fit("1111", r);
    EXPECT_LT(fitted.pixelSize, 40);
    EXPECT_LE(cache->Get("1111", fitted.pixelSize, 0, eng::TextCache::Align::Center, true)->width,
              r.boxWidth);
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
