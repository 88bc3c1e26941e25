#pragma once
// Small building blocks shared by the screen builders.
#include <string>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/UI.h"

// A nine-slice skin from Sprite/ui at the given size on a UI object.
inline eng::Image& AddSlicedImage(eng::GameObject& go, const char* sprite, eng::Vec2 size) {
    go.rectTransform()->sizeDelta = size;
    auto& img = go.AddComponent<eng::Image>();
    img.sprite = eng::Resources::LoadSprite(std::string("Sprite/ui/") + sprite);
    img.type = eng::Image::Type::Sliced;
    return img;
}
