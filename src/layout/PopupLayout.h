#pragma once
// Building blocks of the reward and shop popups: a popup frame (its own canvas above the
// screen, a dim that takes every tap meant for the screen below, a panel with a title ribbon
// and a close button, and a full-screen lockGroup), labels, pictures and buttons in the game's
// look. Call inside a build scope.
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/UI.h"

namespace eng {
class Engine;
}
class PVUIButton;

namespace ui_build {

eng::GameObject& Node(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                      eng::Vec2 at, eng::Vec2 size);
eng::GameObject& Stretch(eng::Engine& e, const std::string& name, eng::GameObject& parent);
// A picture from a resource path ("Sprite/icons/coin"); taps go through it.
eng::Image& Picture(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                    const std::string& sprite, eng::Vec2 at, eng::Vec2 size, bool sliced = false);
// White bold text with the warm outline.
eng::Text& Label(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                 const std::string& text, float size, eng::Vec2 at, eng::Vec2 box);
// A nine-slice button (Sprite/ui/<skin>) with the punch and a pop-in view, an optional icon at
// its left and a label.
PVUIButton& Button(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                   const std::string& skin, eng::Vec2 at, eng::Vec2 size, const std::string& label,
                   const std::string& icon = "", float labelSize = 56);
// The label of a button built by Button, renamed when `name` is given ("txtPrice").
eng::Text* ButtonLabel(PVUIButton& button, const char* name = nullptr);
// A pop-in view (ItemPopIn) on the object.
void PopIn(eng::GameObject& go);

struct PopupFrame {
    eng::GameObject* root = nullptr;   // the popup's object, inactive until opened
    eng::GameObject* panel = nullptr;  // `popup`: pops in and out
    PVUIButton* btnClose = nullptr;    // the round close button at the panel's top-right corner
    eng::GameObject* lockGroup = nullptr;
    eng::Text* title = nullptr;
};
// The root gets its own canvas (on the UI layer) and canvas scaler; without `withClose` the
// frame has no close button (the popup builds its own).
PopupFrame Frame(eng::Engine& e, const std::string& name, eng::Vec2 panelSize,
                 const std::string& title, bool withClose = true);
// Puts lockGroup last, above everything built after the frame.
void FinishFrame(PopupFrame& frame);

}  // namespace ui_build
