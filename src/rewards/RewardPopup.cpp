/*
 * Runs one opening of the reward screen: OpenRewardPopup resets the state, InitViews rebuilds the
 * displays and starts a timed coroutine that reveals them. A collect or a finished video then pays
 * through Credit; both paths share credited_, so whichever pays first shuts out the other. The
 * panel's hide animation ends in HidePopup_Finished, which switches the whole object off.
 */
#include "rewards/RewardPopup.h"

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "rewards/RewardItem.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/PopupHost.h"

namespace {

SoundManager* Sound() {
    return SoundManager::instance;
}

}  // namespace

void RewardPopup::OpenOnScreen(const std::vector<ConfigItemShopData>& list, bool isShowCollectx2) {
    if (PopupHost* host = PopupHost::current)
        host->OpenRewardPopup(list, isShowCollectx2);
    else if (instance)
        instance->OpenRewardPopup(list, isShowCollectx2);
}

void RewardPopup::OnDestroy() {
    video_.Void();
}

void RewardPopup::Start() {
    Wire();
}

// Called from Start and from OpenRewardPopup, since an opening may come before Start has run.
// wired_ keeps the listeners from being added twice, which would run a handler twice per click.
void RewardPopup::Wire() {
    if (wired_) return;
    wired_ = true;
    if (btnClose) btnClose->OnPointerClickCallBack_Completed.AddListener([this] { TouchClose(); });
    if (PVUIView* view = popup::ViewOf(popup))
        view->HideBehavior.onCallback_Completed.AddListener([this] { HidePopup_Finished(); });
}

bool RewardPopup::IsOpen() const {
    return gameObject().activeInHierarchy();
}

popup::ItemTemplates RewardPopup::Templates() const {
    return {rewardItem_Coin_Prefab, rewardItem_Undo_Prefab, rewardItem_Suggest_Prefab,
            rewardItem_Shuffle_Prefab};
}

void RewardPopup::OpenRewardPopup(const std::vector<ConfigItemShopData>& _listDatas,
                                  bool _isShowCollectx2) {
    Wire();
    listDatas = _listDatas;
    gameObject().SetActive(true);
    popup::BringToFront(gameObject());
    isShowCollectx2 = _isShowCollectx2;
    // Left over from an earlier opening, credited_ would make Credit return without paying, and a
    // ticket still waiting would block both buttons.
    credited_ = false;
    video_.Void();
    InitViews();
}

void RewardPopup::InitViews() {
    if (Sound()) Sound()->PlaySound_Reward();
    for (eng::GameObject* part :
         {lockGroup, popup, popup::ObjectOf(btnClose), popup::ObjectOf(btnWatchAds)})
        popup::SetActive(part, false);
    InitListRewards();
    turning_.Kill();
    if (objLight) objLight->transform().SetLocalScale({0, 0, 0});
    // Also ends a HideAfterCollect still waiting from an earlier opening, which would hide the
    // panel just shown.
    StopAllCoroutines();
    StartCoroutine(InitView_ShowView(engine().time.time));
}

// A record whose type has no template gets no display but stays in listDatas, so Credit still
// hands it to CollectReward.
void RewardPopup::InitListRewards() {
    popup::DestroyChildren(contentReward);
    const popup::ItemTemplates templates = Templates();
    for (const ConfigItemShopData& record : listDatas)
        if (eng::GameObject* go =
                popup::CreateItem(engine(), templates, record.shopItemType, contentReward))
            if (auto* item = go->GetComponent<RewardItem>()) item->InitSpinItem(record);
}

eng::Co RewardPopup::InitView_ShowView(double openedAt) {
    co_await popup::Until(*this, openedAt, 0.1f);
    popup::Show(popup);
    co_await popup::Until(*this, openedAt, 0.2f);
    if (objLight)
        engine().tweens().Scale(objLight->transform(), 1.0f, 0.3f).SetEase(eng::Ease::OutBack);
    // The 0.3 s scale begun at 0.2 s is over by now. Each loop then adds another -90 degrees, a
    // quarter turn per second, until turning_ is killed.
    co_await popup::Until(*this, openedAt, 0.6f);
    if (objLight)
        turning_ = engine()
                       .tweens()
                       .LocalRotate(objLight->transform(), {0, 0, -90}, 1.0f)
                       .SetRelative()
                       .SetEase(eng::Ease::Linear)
                       .SetLoops(-1, eng::LoopType::Incremental);
    if (contentReward)
        for (eng::Transform* child : contentReward->children())
            if (auto* item = child->gameObject().GetComponent<RewardItem>()) {
                if (Sound()) Sound()->PlaySound_WinStarPop();
                item->ShowView();
            }
    co_await popup::Until(*this, openedAt, 1.0f);
    popup::ResetAndShow(btnClose);
    if (isShowCollectx2) popup::ResetAndShow(btnWatchAds);
}

void RewardPopup::Credit(int factor) {
    if (credited_) return;
    // Set before CollectReward, so a further call returns at once whatever the paying sets off.
    credited_ = true;
    video_.Void();
    if (Sound()) Sound()->PlaySound_Cash();
    Config::CollectReward(listDatas, factor);
}

void RewardPopup::RefreshPlayCounters() {
    if (PopupHost::current) PopupHost::current->SetUpdate_CountItem();
}

void RewardPopup::TouchClose() {
    if (credited_ || video_.waiting() || !IsOpen()) return;
    Credit(1);
    popup::SetActive(lockGroup, true);
    RefreshPlayCounters();
    StartCoroutine(HideAfterCollect());
}

eng::Co RewardPopup::HideAfterCollect() {
    co_await eng::WaitForSeconds(0.1f);
    popup::Hide(popup);
}

void RewardPopup::TouchWatchAds() {
    if (credited_ || video_.waiting() || !IsOpen()) return;
    // The lock must go on before the request: with no advert facade the answer comes inside the
    // call, and a lock set afterwards would stay on.
    popup::SetActive(lockGroup, true);
    rewards::RequestVideo(*this, video_, [this](bool earned) {
        popup::SetActive(lockGroup, false);
        if (!earned) return;  // the normal collect still works
        WatchAds_Finished();
        rewards::LogShowReward("RewardPopUp");
    });
}

void RewardPopup::WatchAds_Finished() {
    if (credited_) return;
    Credit(2);
    popup::SetActive(lockGroup, true);
    popup::Hide(popup);
    RefreshPlayCounters();
}

void RewardPopup::HidePopup_Finished() {
    // The light's tween loops without end, so it has to be stopped by hand.
    turning_.Kill();
    // The menu only hears of it; the play screen goes back to playing.
    if (PopupHost::current) PopupHost::current->SetRewardPpopup_Finished();
    gameObject().SetActive(false);
}
