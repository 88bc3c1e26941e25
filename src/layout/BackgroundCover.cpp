/*
 * Reads the camera's view and the sprite's drawn size on every fit and turns their ratio into one
 * uniform scale.
 */
#include "layout/BackgroundCover.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Render.h"

float BackgroundCover::CoverScale(eng::Vec2 size, eng::Vec2 view) {
    if (size.x <= 0 || size.y <= 0) return 1;
    // The larger ratio wins: a 10 x 20 picture in an 18 x 10 view gets max(1.8, 0.5) = 1.8 and is
    // drawn 18 x 36.
    return std::max(view.x / size.x, view.y / size.y);
}

void BackgroundCover::Fit() {
    if (!camera_ || camera_->isDestroyed()) camera_ = eng::Camera::Main(engine());
    const auto* picture = GetComponent<eng::SpriteRenderer>();
    if (!camera_ || !picture) return;
    const float height = 2 * camera_->orthographicSize;
    const float s = CoverScale(picture->DrawSize(), {height * camera_->aspect(), height});
    transform().SetLocalScale({s, s, 1});
}
