/*
 * Runs the level list from opening to the start of a level. Opening readies the grid and starts a
 * timed entrance of the panel. Picking a level and closing both record the choice in typeAction
 * and start the hide, and the hide callback acts on it. A picked level therefore starts after the
 * panel has gone, by way of the interstitial gate, and its number travels to the next scene in
 * Config.
 */
#include "shell/LevelPopup.h"

#include <string>

#include "platform/Engine.h"
#include "platform/UI.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "shell/AdvertGate.h"
#include "shell/BasicGridAdapter.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

void LevelPopup::Start() {
    Wire();
}

void LevelPopup::Wire() {
    if (wired_) return;
    wired_ = true;
    if (btnClose) btnClose->OnPointerClickCallBack_Completed.AddListener([this] { TouchClose(); });
    if (PVUIView* view = popup::ViewOf(popup))
        view->HideBehavior.onCallback_Completed.AddListener([this] { HidePopup_Finished(); });
}

void LevelPopup::ShowLevelPopup() {
    gameObject().SetActive(true);
    Wire();  // opened before its first frame: the buttons work at once
    InitViews();
    if (grid) {
        grid->ShowPlaceholders();  // the cells are there when the panel first draws
        // Levels count from 1 and cells from 0, so level 12 is cell 11. The placeholders come
        // first so that this cell exists to scroll to.
        grid->ScrollTo(Config::currLevel - 1);
    }
}

void LevelPopup::InitViews() {
    for (eng::GameObject* go : {lockGroup, popup, btnClose ? &btnClose->gameObject() : nullptr})
        if (go) go->SetActive(false);
    if (txtCounStar)
        txtCounStar->text =
            std::to_string(Config::GetCountStars()) + "/" + std::to_string(kTotalStars);
    StartCoroutine(InitView_ShowView());
}

eng::Co LevelPopup::InitView_ShowView() {
    // The panel shows at 0.01 s and the close button at 0.40 s.
    co_await eng::WaitForSeconds(0.01f);
    popup::Show(popup);
    co_await eng::WaitForSeconds(0.39f);
    popup::Show(btnClose ? &btnClose->gameObject() : nullptr);
}

void LevelPopup::SelectLevel(std::shared_ptr<InfoLevel> infoLevel) {
    infoLevelSelect = std::move(infoLevel);
    typeAction = LEVELPOPUP_ACTION_TYPE::SelectLevel;
    if (lockGroup) lockGroup->SetActive(true);
    if (PVUIView* view = popup::ViewOf(popup)) view->HideView();
}

void LevelPopup::TouchClose() {
    // infoLevelSelect may still hold an earlier pick; this value is what keeps the hide callback
    // from starting it.
    typeAction = LEVELPOPUP_ACTION_TYPE::Close;
    if (lockGroup) lockGroup->SetActive(true);
    if (PVUIView* view = popup::ViewOf(popup)) view->HideView();
}

void LevelPopup::HidePopup_Finished() {
    if (typeAction == LEVELPOPUP_ACTION_TYPE::SelectLevel && infoLevelSelect) PlaySelectedLevel();
    gameObject().SetActive(false);
}

void LevelPopup::PlaySelectedLevel() {
    // Both values are set before the gate is called, since without an advert it loads the scene at
    // once. The callback captures the engine, not this popup, which is switched off while an
    // advert may still be showing.
    Config::isSelectLevel = true;
    Config::currSelectLevel = infoLevelSelect->level;
    // Whatever the advert reports, the level starts once it is over.
    ShowInterstitialThen([e = &engine()] { e->LoadScene("Play"); });
}
