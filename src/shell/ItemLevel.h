#pragma once
// One cell of the level list: a passed level shows its number and its stars, the current level
// its number with three empty stars, a later level a lock (or, in hack mode, is open like a
// passed one). Tapping an open cell picks its level. Until its level's record has come the cell
// is a placeholder: a plain grey face that does nothing.
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Render.h"
#include "shell/LevelGridItems.h"

namespace eng {
class Text;
class Image;
}  // namespace eng
class PVUIButton;

class ItemLevel : public eng::Component {
  public:
    eng::Text* txtLevel = nullptr;
    eng::Image* iconLock = nullptr;
    std::vector<eng::Image*> listStars;
    eng::SpritePtr spriteStar_On, spriteStar_Off;
    // The cell's face: the current level's face stands out from the passed and locked ones.
    eng::Image* imgFace = nullptr;
    eng::SpritePtr spriteFace, spriteFace_Current, spriteFace_Placeholder;
    PVUIButton* btnLevel = nullptr;
    std::shared_ptr<InfoLevel> infoLevel;

    void TouchLevel();
    void SetInitItemLevel(std::shared_ptr<InfoLevel> _infoLevel);
    void ShowInfoLevel();
    void ShowPlaceholder();

  protected:
    void Start() override;
};
