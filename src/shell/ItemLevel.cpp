#include "shell/ItemLevel.h"

#include <algorithm>
#include <string>

#include "platform/UI.h"
#include "progress/Config.h"
#include "shell/LevelPopup.h"
#include "ui/PVUIButton.h"

void MyGridItemViewsHolder::CollectViews() {
    itemLevel = nullptr;
    if (!root) return;
    if (eng::Transform* view = root->transform().Find("itemLevelView"))
        itemLevel = view->gameObject().GetComponent<ItemLevel>();
}

void ItemLevel::Start() {
    if (btnLevel) btnLevel->OnPointerClickCallBack_Completed.AddListener([this] { TouchLevel(); });
}

void ItemLevel::TouchLevel() {
    if (LevelPopup::instance && infoLevel) LevelPopup::instance->SelectLevel(infoLevel);
}

void ItemLevel::SetInitItemLevel(std::shared_ptr<InfoLevel> _infoLevel) {
    infoLevel = std::move(_infoLevel);
    ShowInfoLevel();
}

void ItemLevel::ShowInfoLevel() {
    if (!infoLevel) return;
    const int level = infoLevel->level;
    const int current = Config::currLevel;
    const bool open = level <= current || Config::isHackMode;
    if (txtLevel) {
        txtLevel->text = std::to_string(level);
        txtLevel->gameObject().SetActive(open);
    }
    if (iconLock) iconLock->gameObject().SetActive(!open);
    if (btnLevel) btnLevel->SetInteractable(open);
    for (eng::Image* star : listStars) {
        if (!star) continue;
        star->gameObject().SetActive(open);
        star->sprite = spriteStar_Off;
    }
    // The current level has no result yet; a passed one (or any in hack mode) shows its stars.
    if (!open || level == current) return;
    infoLevel->star = std::min(infoLevel->star, 3);
    const int filled = std::min<int>(infoLevel->star, static_cast<int>(listStars.size()));
    for (int i = 0; i < filled; ++i)
        if (listStars[static_cast<size_t>(i)])
            listStars[static_cast<size_t>(i)]->sprite = spriteStar_On;
}
