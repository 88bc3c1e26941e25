/*
 * Draws a level record into a grid cell and passes taps on to the level popup. SetInitItemLevel
 * stores the shared record, and ShowInfoLevel works out the look from it and from Config's current
 * level. ShowPlaceholder drops the record and hides the details. Because cells are reused, a part
 * that one of these hides or changes has to be set again by the other.
 */
#include "shell/ItemLevel.h"

#include <algorithm>
#include <string>

#include "platform/UI.h"
#include "progress/Config.h"
#include "shell/LevelPopup.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"

void MyGridItemViewsHolder::CollectViews() {
    // Cleared first, so a missing child leaves null, which the grid adapter checks before binding.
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
    // With current level 12, levels 1 to 12 are open and 13 is locked, unless hack mode opens it.
    const bool open = level <= current || Config::isHackMode;
    if (txtLevel) {
        // A locked cell shows its number small, under the lock.
        txtLevel->text = std::to_string(level);
        txtLevel->gameObject().SetActive(true);
        txtLevel->gameObject().rectTransform()->SetAnchoredPosition(open ? eng::Vec2{0, 16}
                                                                         : eng::Vec2{0, -56});
        txtLevel->transform().SetLocalScale(eng::Vec3::One() * (open ? 1.f : 0.6f));
    }
    if (imgFace && spriteFace && spriteFace_Current)
        imgFace->sprite = level == current && open ? spriteFace_Current : spriteFace;
    if (iconLock) iconLock->gameObject().SetActive(!open);
    if (btnLevel) {
        btnLevel->SetInteractable(open);
        // The reason is worked out when asked for, from the record held at that moment, so a
        // reused cell names its present level. For level 13 with current level 12 it reads "Reach
        // level 13 to play it"; with no record it is empty.
        ButtonLook::SetOffReason(btnLevel->gameObject(), [this]() -> std::string {
            const bool locked =
                infoLevel && infoLevel->level > Config::currLevel && !Config::isHackMode;
            return locked ? "Reach level " + std::to_string(infoLevel->level) + " to play it" : "";
        });
    }
    for (eng::Image* star : listStars) {
        if (!star) continue;
        star->gameObject().SetActive(open);
        // Emptied before the early return below, so stars lit for a cell's former level do not
        // stay on.
        star->sprite = spriteStar_Off;
    }
    // The current level has no result yet; a passed one (or any in hack mode) shows its stars.
    if (!open || level == current) return;
    // The limit is written back to the shared record: a stored 5 becomes 3 in the grid's model
    // too. The next line also limits the count to the star images present, which keeps the loop's
    // index in range.
    infoLevel->star = std::min(infoLevel->star, 3);
    const int filled = std::min<int>(infoLevel->star, static_cast<int>(listStars.size()));
    for (int i = 0; i < filled; ++i)
        if (listStars[static_cast<size_t>(i)])
            listStars[static_cast<size_t>(i)]->sprite = spriteStar_On;
}

void ItemLevel::ShowPlaceholder() {
    infoLevel = nullptr;  // a tap picks nothing
    if (txtLevel) txtLevel->gameObject().SetActive(false);
    if (iconLock) iconLock->gameObject().SetActive(false);
    for (eng::Image* star : listStars)
        if (star) star->gameObject().SetActive(false);
    if (imgFace && spriteFace_Placeholder) imgFace->sprite = spriteFace_Placeholder;
    if (btnLevel) btnLevel->SetInteractable(false);
}
