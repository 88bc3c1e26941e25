#include "layout/BackgroundCover.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Render.h"

float BackgroundCover::CoverScale(eng::Vec2 size, eng::Vec2 view) {
    if (size.x <= 0 || size.y <= 0) return 1;
    return std::max(view.x / size.x, view.y / size.y);
}

void BackgroundCover::Fit() {
    const eng::Camera* camera = eng::Camera::Main(engine());
    const auto* picture = GetComponent<eng::SpriteRenderer>();
    if (!camera || !picture) return;
    const float height = 2 * camera->orthographicSize;
    const float s = CoverScale(picture->DrawSize(), {height * camera->aspect(), height});
    transform().SetLocalScale({s, s, 1});
}
