#pragma once
// Small building blocks shared by the screen builders: placed nodes, pictures, outlined labels and
// the round and long buttons every screen uses.
#include <string>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/UI.h"

namespace eng {
class Engine;
class ParticleSystem;
}  // namespace eng
class PVUIButton;

namespace ui_parts {

inline const eng::Color kOutline = eng::Color::Rgb(92, 48, 18);
inline const eng::Color kDarkOutline = eng::Color::Rgb(40, 22, 10, 230);

// A node anchored at `anchor` of its parent, at `at` from it, of `size`.
eng::GameObject& Node(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                      eng::Vec2 anchor, eng::Vec2 at, eng::Vec2 size);
// A node filling its parent.
eng::GameObject& Stretch(eng::Engine& e, const std::string& name, eng::GameObject& parent);
// A picture by resource path on the node; it lets taps through.
eng::Image& AddImage(eng::GameObject& go, const std::string& sprite, bool sliced = false);
eng::Image& Picture(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                    const std::string& sprite, eng::Vec2 at, eng::Vec2 size);
// White bold text with an outline, wrapped and shrunk to fit its node.
eng::Text& AddText(eng::GameObject& go, const std::string& text, float size,
                   eng::Color outline = kOutline, float outlineWidth = 5);
eng::Text& Label(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                 const std::string& text, float size, eng::Vec2 at, eng::Vec2 box);
// A particle emitter on an inactive node, drawing Sprite/ui/<sprite> (plain squares without
// one); its owner activates and plays it. A `burst` above 0 makes it throw that many particles
// at once, room for all of them kept.
eng::ParticleSystem& Emitter(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                             eng::Vec2 anchor, eng::Vec2 at, const char* sprite, int burst = 0);
// A view that pops the node in when shown (no hide behaviour).
void PopIn(eng::GameObject& go);
// A round button: a transparent hit area carrying the button, the face and the icon on it.
PVUIButton& RoundButton(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                        eng::Vec2 anchor, eng::Vec2 at, const std::string& face,
                        const std::string& icon, float size);

}  // namespace ui_parts

// A nine-slice skin from Sprite/ui at the given size on a UI object.
inline eng::Image& AddSlicedImage(eng::GameObject& go, const char* sprite, eng::Vec2 size) {
    go.rectTransform()->sizeDelta = size;
    auto& img = go.AddComponent<eng::Image>();
    img.sprite = eng::Resources::LoadSprite(std::string("Sprite/ui/") + sprite);
    img.type = eng::Image::Type::Sliced;
    return img;
}
