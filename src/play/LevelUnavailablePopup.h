#pragma once
// The notice of a level that cannot be played: a dim, a panel with the title ("Level N is not
// available"), the refused file and its fault, and a close button. Closing hides the notice,
// then runs onClose (the play screen then plays the nearest level that can be read).
#include <functional>
#include <string>

#include "platform/GameObject.h"

namespace eng {
class Text;
class Canvas;
}  // namespace eng
class PVUIButton;
class PVUIView;

class LevelUnavailablePopup : public eng::Component {
  public:
    // Set by the template.
    eng::Canvas* canvas = nullptr;
    PVUIView* popup = nullptr;  // the panel
    eng::Text* txtTitle = nullptr;
    eng::Text* txtDetail = nullptr;  // fits itself into the panel above the close button
    PVUIButton* btnClose = nullptr;

    std::function<void()> onClose;

    // Activates the notice above every popup opened before it and shows the panel.
    void OpenPopup(const std::string& title, const std::string& detail = {});
    void ClosePopup();
    bool IsOpen() const;

  private:
    // Hooks the button once (the notice may be opened before its first frame).
    void Wire();
    bool wired_ = false;
};
