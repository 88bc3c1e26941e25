// Mouse and touch events from SDL as the engine's pointer events.
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

namespace {

using Kind = eng::PointerEvent::Kind;

// SDL_Event is a union, so the position goes into the member that belongs to the type: `motion`
// for a move, `button` for a press or release. A move carries no button, and `button` is ignored
// for it.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A window of 540 x 960 on a display with twice the pixels.
const eng::PointerSpace kHighDpi{540, 960, 1080, 1920};

TEST(SdlInput, MouseAndFingersBecomePointerEventsInDrawablePixels) {
    struct Case {
        const char* what;
        SDL_Event event;
        Kind kind;
        float x, y;
        bool touch;
    };
    // Mouse positions scale by drawable over window size, here 1080 / 540 = 2, so 100,200 becomes
    // 200,400. Finger fractions multiply the drawable size directly: 0.5 * 1080 = 540 and 0.25 *
    // 1920 = 480.
    const Case cases[] = {
        {"press", Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Kind::Down, 200, 400, false},
        {"release", Mouse(SDL_MOUSEBUTTONUP, 539, 959), Kind::Up, 1078, 1918, false},
        {"move", Mouse(SDL_MOUSEMOTION, 10, 20), Kind::Move, 20, 40, false},
        {"finger down", Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f), Kind::Down, 540, 480, true},
        {"finger move", Finger(SDL_FINGERMOTION, 3, 0.1f, 1.0f), Kind::Move, 108, 1920, true},
        {"finger up", Finger(SDL_FINGERUP, 3, 0, 0), Kind::Up, 0, 0, true},
    };
    for (const Case& c : cases) {
        const auto p = eng::TranslatePointer(c.event, kHighDpi);
        ASSERT_TRUE(p) << c.what;
        EXPECT_EQ(p->kind, c.kind) << c.what;
        EXPECT_FLOAT_EQ(p->screen.x, c.x) << c.what;
        EXPECT_FLOAT_EQ(p->screen.y, c.y) << c.what;
        EXPECT_EQ(p->isTouch, c.touch) << c.what;
    }
}

TEST(SdlInput, FingersKeepApartFromTheMouseAndFromEachOther) {
    const auto mouse = eng::TranslatePointer(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1), kHighDpi);
    // Finger id 0 equals the mouse's own `which` of 0, so passing the raw ids through would merge
    // the two pointers.
    const auto a = eng::TranslatePointer(Finger(SDL_FINGERDOWN, 0, 0, 0), kHighDpi);
    const auto b = eng::TranslatePointer(Finger(SDL_FINGERDOWN, 1, 0, 0), kHighDpi);
    ASSERT_TRUE(mouse && a && b);
    EXPECT_NE(mouse->pointerId, a->pointerId);
    EXPECT_NE(a->pointerId, b->pointerId);
}

TEST(SdlInput, IgnoresMouseEventsMadeUpFromFingersOtherButtonsAndTheRest) {
    // SDL marks the mouse events it makes from touches with SDL_TOUCH_MOUSEID. The finger event
    // arrives as well, so translating both would press twice for one touch.
    const SDL_Event ignored[] = {
        Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT),
        [] {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            return e;
        }(),
    };
    for (const SDL_Event& e : ignored) EXPECT_FALSE(eng::TranslatePointer(e, kHighDpi));
}

}  // namespace
