/*
 * Stateless translation from one SDL event to at most one engine event. Both functions take the
 * current window and drawable sizes with the event, and an empty result means the event is not
 * theirs, so a caller can offer them every event in turn.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace eng {

std::optional<PointerEvent> TranslatePointer(const SDL_Event& e, const PointerSpace& s) {
    // Window units to pixels: a 540-wide window with 1080 drawable pixels gives 2, so x = 100
    // becomes 200. A width of zero divides by 1 instead.
    const float mx = float(s.drawableWidth) / float(s.windowWidth > 0 ? s.windowWidth : 1);
    const float my = float(s.drawableHeight) / float(s.windowHeight > 0 ? s.windowHeight : 1);
    PointerEvent p;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            p.kind =
                e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
            p.pointerId = kMousePointerId;
            p.screen = {e.button.x * mx, e.button.y * my};
            return p;
        case SDL_MOUSEMOTION:
            // Moves pass whether or not a button is held, unlike the left-only presses above.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            p.kind = PointerEvent::Kind::Move;
            p.pointerId = kMousePointerId;
            p.screen = {e.motion.x * mx, e.motion.y * my};
            return p;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            p.kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                     : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                              : PointerEvent::Kind::Move;
            // Finger ids are small per device; keep them apart from the mouse's id.
            p.pointerId = static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
            // SDL gives finger positions as fractions of the window, so they scale by the drawable
            // size alone: 0.5 of 1080 is 540.
            p.screen = {e.tfinger.x * s.drawableWidth, e.tfinger.y * s.drawableHeight};
            p.isTouch = true;
            return p;
        default:
            return std::nullopt;
    }
}

std::optional<ScrollEvent> TranslateWheel(const SDL_Event& e, const PointerSpace& s) {
    if (e.type != SDL_MOUSEWHEEL || e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    const float mx = float(s.drawableWidth) / float(s.windowWidth > 0 ? s.windowWidth : 1);
    const float my = float(s.drawableHeight) / float(s.windowHeight > 0 ? s.windowHeight : 1);
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);  // the wheel turns over where the mouse is
    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
    // Only the position is scaled to pixels; the amounts stay in wheel steps, fractions included.
    return ScrollEvent{{x * mx, y * my}, {e.wheel.preciseX * flip, e.wheel.preciseY * flip}};
}

}  // namespace eng
