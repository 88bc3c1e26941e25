#pragma once
// ItemNotification: one toast. 0.1 s after it is shown, its background and text fade out over
// 0.5 s while the background floats up 300 units; then the toast destroys itself.
#include <string>

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class ItemNotification : public eng::Component {
  public:
    eng::Image* bg = nullptr;  // its rectangle is the part that moves
    eng::Text* txtContent = nullptr;

    void ShowNotification(const std::string& content);
    void ShowNotification(const char* content);  // null shows an empty toast

  private:
    void AutoHideView();
    eng::Tween sequence;
};
