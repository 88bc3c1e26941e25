#pragma once
// Parts the shell's scenes share: the camera with the warm background picture, a root canvas,
// the game's logo, a popup's dim and panel.
#include <string>

#include "platform/Math.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class PVUIButton;

// The main camera and the menu background covering the view on every screen shape.
void BuildShellBackground(eng::Engine& e);
// A root UI canvas (fitted by PVCanvasScaler) and its full-screen root node.
eng::GameObject& BuildShellCanvas(eng::Engine& e, const std::string& name, int sortingOrder = 0);
// The logo: three tiles of fruit above a ribbon with the game's name, on one node "logo".
eng::GameObject& BuildLogo(eng::Engine& e, eng::GameObject& parent, eng::Vec2 at);

// A wide button with a nine-slice face (Sprite/ui/<face>) and a caption.
PVUIButton& WideButton(eng::Engine& e, const std::string& name, eng::GameObject& parent,
                       eng::Vec2 anchor, eng::Vec2 at, eng::Vec2 size, const std::string& face,
                       const std::string& caption, float textSize);
// A full-screen transparent blocker that takes every tap (inactive at first).
eng::GameObject& LockGroup(eng::Engine& e, eng::GameObject& parent);
// The round red close button at a panel's top right corner; the back input presses it.
PVUIButton& CloseButton(eng::Engine& e, eng::GameObject& panel);

// A popup's frame: a full-screen root (inactive) with a dim that catches every tap, a panel
// "popup" carrying a PVUIView with the popup animations, and a title ribbon on the panel.
struct PopupFrame {
    eng::GameObject* root;
    eng::GameObject* panel;
};
PopupFrame BuildPopupFrame(eng::Engine& e, eng::GameObject& parent, const std::string& name,
                           const std::string& title, eng::Vec2 panelSize);
