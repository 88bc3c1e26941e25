#pragma once
// A plain stand-in for a play-scene popup that has not been built yet, and the notice of a level
// that cannot be played: a dim, a panel with a title, a detail text (empty unless given), a close
// button and, for the results, next / replay / revive buttons. It keeps the
// play screen's entry points and return paths in use, so the game never gets stuck behind a popup
// that does not exist. The object is named after the popup it stands for ("PausePopup2" ...).
#include <functional>
#include <string>

#include "platform/GameObject.h"

namespace eng {
class Text;
class Canvas;
}  // namespace eng
class PVUIButton;
class PVUIView;

class PlaceholderPopup : public eng::Component {
  public:
    // Set by the template.
    eng::Canvas* canvas = nullptr;
    PVUIView* popup = nullptr;  // the panel
    eng::Text* txtTitle = nullptr;
    eng::Text* txtDetail = nullptr;  // fits itself into the panel above the buttons
    PVUIButton* btnClose = nullptr;
    PVUIButton* btnNext = nullptr;
    PVUIButton* btnReplay = nullptr;
    PVUIButton* btnRevive = nullptr;

    // What each button does; a button without an action stays hidden. Closing deactivates the
    // popup first, then runs onClose.
    std::function<void()> onClose, onNext, onReplay, onRevive;

    // Activates the popup above every popup opened before it and shows the panel.
    void OpenPopup(const std::string& title, const std::string& detail = {});
    void ClosePopup();
    bool IsOpen() const;

  private:
    // Hooks the buttons once (the popup may be opened before its first frame).
    void Wire();
    void Run(const std::function<void()>& action, bool close);
    bool wired_ = false;
};
