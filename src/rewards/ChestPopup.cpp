/*
 * Draws a chest's prizes, plays the opening show and settles the prizes once, and runs the menu
 * button that opens the chest. OpenChestPopup draws listDatas, resets the flags and starts a
 * coroutine that reveals the parts on a fixed timeline. From there TouchWatchAds leads to
 * WatchAds_Finished, which pays, or TouchClose gives the prizes up; credited_ marks either end,
 * and owed_ tells both whether a stored debt has to be struck. StarChestButton empties the star
 * count and records that debt inside one transaction, after the popup has drawn.
 */
#include "rewards/ChestPopup.h"

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/UI.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardItem.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/PopupHost.h"

namespace {

SoundManager* Sound() {
    return SoundManager::instance;
}

}  // namespace

std::vector<ConfigItemShopData> ChestPopup::DrawPrizes(bool isFullStar) {
    using Item = Config::SHOPITEM;
    std::vector<ConfigItemShopData> prizes;
    prizes.push_back({Item::COIN, eng::Random::Range(50, 100), 0});
    const int undo = eng::Random::Range(0, 2);
    if (undo >= 1) prizes.push_back({Item::UNDO, undo, 0});
    const int hint = isFullStar ? eng::Random::Range(1, 3) : eng::Random::Range(0, 2);
    if (hint >= 1) prizes.push_back({Item::SUGGEST, hint, 0});
    const int shuffle = eng::Random::Range(0, 2);
    if (shuffle >= 1) prizes.push_back({Item::SHUFFLE, shuffle, 0});
    return prizes;
}

void ChestPopup::OnDestroy() {
    video_.Void();
}

void ChestPopup::Start() {
    Wire();
}

// Called from Start and from OpenChestPopup, whichever comes first; wired_ keeps the listeners
// from being added twice, which would handle each tap twice.
void ChestPopup::Wire() {
    if (wired_) return;
    wired_ = true;
    // Read before the first OpenLid moves the lid; ShutLid and OpenLid both measure from this
    // place.
    if (objLid && objLid->rectTransform()) lidShut_ = objLid->rectTransform()->anchoredPosition();
    if (btnWatchAds)
        btnWatchAds->OnPointerClickCallBack_Completed.AddListener([this] { TouchWatchAds(); });
    if (btnClose) btnClose->OnPointerClickCallBack_Completed.AddListener([this] { TouchClose(); });
    if (PVUIView* view = popup::ViewOf(popup))
        view->HideBehavior.onCallback_Completed.AddListener([this] { HidePopup_Finished(); });
}

bool ChestPopup::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void ChestPopup::OpenChestPopup(bool isFullStar) {
    Wire();
    listDatas = DrawPrizes(isFullStar);
    credited_ = false;
    owed_ = false;
    video_.Void();
    gameObject().SetActive(true);
    popup::BringToFront(gameObject());
    InitViews();
}

void ChestPopup::InitViews() {
    if (Sound()) Sound()->PlaySound_Popup();
    // Here popup alone is the member panel, while popup:: is the namespace: C++ ignores data
    // members when it looks up a name before ::.
    for (eng::GameObject* part : {lockGroup, popup, popup::ObjectOf(btnWatchAds)})
        popup::SetActive(part, false);
    // Decided once: without a video now the prizes can only be forfeited.
    popup::SetInteractable(btnWatchAds, rewards::VideoAvailable());
    popup::SetActive(popup::ObjectOf(btnClose), false);
    InitListRewards();
    // The light's spin loops without end, so one left from an earlier opening has to be killed
    // before the light is reset.
    turning_.Kill();
    for (eng::GameObject* part : {objLight, objChest, objChest2})
        if (part) part->transform().SetLocalScale({0, 0, 0});
    if (objChest2 && objChest2->rectTransform())
        objChest2->rectTransform()->SetAnchoredPosition({390, -173});
    ShutLid();
    for (eng::ParticleSystem* fx : {fx1, fx2, fx3})
        if (fx) {
            fx->Clear();
            fx->gameObject().SetActive(false);
        }
    // A show still running from an earlier opening would go on revealing parts beside the new one.
    StopAllCoroutines();
    StartCoroutine(InitView_ShowView(engine().time.time));
}

void ChestPopup::InitListRewards() {
    popup::DestroyChildren(contentReward);
    // CreateItem picks a template by the number of the SHOPITEM value, so this order has to follow
    // that enum. A prize without a template gets no row but stays in listDatas and is settled with
    // the rest.
    const popup::ItemTemplates templates = {rewardItem_Coin_Prefab, rewardItem_Undo_Prefab,
                                            rewardItem_Suggest_Prefab, rewardItem_Shuffle_Prefab};
    for (const ConfigItemShopData& record : listDatas)
        if (eng::GameObject* go =
                popup::CreateItem(engine(), templates, record.shopItemType, contentReward))
            if (auto* item = go->GetComponent<RewardItem>()) item->InitSpinItem(record);
}

void ChestPopup::PlayFx(eng::ParticleSystem* fx) {
    if (!fx) return;
    fx->gameObject().SetActive(true);
    fx->Play();
}

// Each wait is measured from openedAt, so a step that resumes late shortens the next wait instead
// of pushing back the whole show. The step times leave room for the tweens: the 2 s shake begun at
// 0.5 s ends by 2.5 s, before the panel appears at 2.6 s.
eng::Co ChestPopup::InitView_ShowView(double openedAt) {
    eng::TweenManager& tw = engine().tweens();
    if (objChest2) {
        objChest2->SetActive(true);
        objChest2->transform().SetLocalScale({0.35f, 0.35f, 1});
        if (auto* rt = objChest2->rectTransform())
            tw.AnchorPos(*rt, {0, -338}, 0.3f).SetEase(eng::Ease::OutQuad);
        tw.Scale(objChest2->transform(), 1.0f, 0.3f).SetEase(eng::Ease::OutBack);
    }
    co_await popup::Until(*this, openedAt, 0.5f);
    eng::Log::Write("AAAAAAAAAAAAA");
    if (objChest2) {
        tw.PunchPosition(objChest2->transform(), {10, 10, 10}, 2.0f, 10, 3)
            .SetEase(eng::Ease::InQuart);
        tw.PunchRotation(objChest2->transform(), {0, 0, 20}, 2.0f, 10, 3)
            .SetEase(eng::Ease::InQuart);
    }
    co_await popup::Until(*this, openedAt, 2.6f);
    popup::Show(popup);
    co_await popup::Until(*this, openedAt, 2.7f);
    popup::SetActive(objChest2, false);
    PlayFx(fx1);
    PlayFx(fx2);
    if (Sound()) Sound()->PlaySound_PhaoGiay();
    for (eng::GameObject* part : {objLight, objChest})
        if (part) tw.Scale(part->transform(), 1.0f, 0.3f).SetEase(eng::Ease::OutBack);
    OpenLid();
    co_await popup::Until(*this, openedAt, 3.1f);
    // Each 1 s loop adds another -90 degrees to the last, so the light makes a full turn every 4 s
    // until turning_ is killed.
    if (objLight)
        turning_ = tw.LocalRotate(objLight->transform(), {0, 0, -90}, 1.0f)
                       .SetRelative()
                       .SetEase(eng::Ease::Linear)
                       .SetLoops(-1, eng::LoopType::Incremental);
    PlayFx(fx3);
    if (contentReward)
        for (eng::Transform* child : contentReward->children())
            if (auto* item = child->gameObject().GetComponent<RewardItem>()) item->ShowView();
    co_await popup::Until(*this, openedAt, 3.5f);
    popup::ResetAndShow(btnWatchAds);
    co_await popup::Until(*this, openedAt, 6.5f);
    popup::ResetAndShow(btnClose);
}

void ChestPopup::ShutLid() {
    if (!objLid) return;
    // A lid tween still running would overwrite the values set below.
    engine().tweens().Kill(*objLid);
    if (auto* rt = objLid->rectTransform()) rt->SetAnchoredPosition(lidShut_);
    objLid->transform().SetLocalEulerAngles({0, 0, 0});
    objLid->transform().SetLocalScale({1, 1, 1});
}

void ChestPopup::OpenLid() {
    if (!objLid) return;
    // Lifted off and tipped back on the chest's rim, as the chest grows in: the inside shows.
    eng::TweenManager& tw = engine().tweens();
    eng::Transform& lid = objLid->transform();
    // The target is counted from the shut place, not from where the lid is now, so repeated
    // openings end at the same spot: a lid shut at (0, 40) goes to (-14, 132).
    if (auto* rt = objLid->rectTransform())
        tw.AnchorPos(*rt, lidShut_ + eng::Vec2{-14, 92}, 0.45f).SetEase(eng::Ease::OutBack);
    tw.LocalRotate(lid, {0, 0, 10}, 0.45f).SetEase(eng::Ease::OutBack);
    tw.Scale(lid, {1, 0.8f, 1}, 0.45f).SetEase(eng::Ease::OutBack);
}

void ChestPopup::TouchWatchAds() {
    if (credited_ || video_.waiting() || !IsOpen()) return;
    // Goes on before the request, because RequestVideo can answer inside the call; set afterwards,
    // it would undo the callback's switch-off and stay on.
    popup::SetActive(lockGroup, true);
    rewards::RequestVideo(*this, video_, [this](bool earned) {
        popup::SetActive(lockGroup, false);
        if (!earned) return;  // the popup stays open; the player may try again
        WatchAds_Finished();
        rewards::LogShowReward("ChestCollect");
    });
}

void ChestPopup::WatchAds_Finished() {
    if (credited_) return;
    credited_ = true;
    video_.Void();
    if (Sound()) Sound()->PlaySound_Cash();
    // Owed prizes already stand in the stored record, so they go through CollectReward, which also
    // strikes them; paying them item by item would leave the debt to be paid again at the next
    // start.
    if (owed_) {
        Config::CollectReward(listDatas, 1);  // paid and struck as one
    } else {
        Config::Transaction transaction;  // every prize or none
        for (const ConfigItemShopData& record : listDatas) Config::BuySucces_ItemShop(record);
    }
    popup::SetActive(lockGroup, true);
    popup::Hide(popup);
    if (PopupHost* host = PopupHost::current) host->SetUpdate_CountItem();
}

void ChestPopup::OweDrawnPrizes() {
    // A second entry for the same draw would be paid twice, and a settled draw owes nothing.
    if (owed_ || credited_) return;
    owed_ = true;
    Config::AddPendingReward(listDatas);
}

void ChestPopup::TouchClose() {
    // Refused while a video answer is pending, so prizes are not given up just before the answer
    // that earns them.
    if (video_.waiting() || !IsOpen()) return;
    // Only an unpaid, recorded draw is struck: after WatchAds_Finished, credited_ is set and the
    // record is already gone.
    if (!credited_ && owed_)
        Config::ForfeitReward(listDatas);  // the game's rule: no video, no prize
    credited_ = true;
    popup::SetActive(lockGroup, true);
    popup::Hide(popup);
}

void ChestPopup::HidePopup_Finished() {
    if (PopupHost* host = PopupHost::current) host->CloseChestPopup();
    turning_.Kill();
    for (eng::ParticleSystem* fx : {fx1, fx2, fx3}) popup::SetActive(popup::ObjectOf(fx), false);
    gameObject().SetActive(false);
}

// ---- StarChestButton --------------------------------------------------------------------------

void StarChestButton::Start() {
    if (btnChest) {
        btnChest->OnPointerClickCallBack_Completed.AddListener([this] { TouchChest(); });
        ButtonLook::SetOffReason(btnChest->gameObject(), [] {
            return Config::GetChestCountStar() < Config::CHEST_STAR_MAX
                       ? std::to_string(Config::CHEST_STAR_MAX) + " stars open the chest"
                       : std::string();
        });
    }
    hooked_.Hold(btnChest);
    Init_Button();
}

// The click listener captures this, so it must not outlive the component.
void StarChestButton::OnDestroy() {
    if (PVUIButton* b = hooked_.Get(engine()))
        b->OnPointerClickCallBack_Completed.RemoveAllListeners();
}

void StarChestButton::Init_Button() {
    const int count = Config::GetChestCountStar();
    if (txtChest)
        txtChest->text = std::to_string(count) + "/" + std::to_string(Config::CHEST_STAR_MAX);
    if (imgChest) {
        imgChest->fillAmount = 0;
        engine().tweens().Fill(
            *imgChest, static_cast<float>(count) / static_cast<float>(Config::CHEST_STAR_MAX),
            0.2f);
    }
    if (count < Config::CHEST_STAR_MAX) {
        // Killing the pulse can leave the button at any size between 1 and 1.1, so the scale is
        // put back by hand.
        engine().tweens().Kill(transform());
        transform().SetLocalScale({1, 1, 1});
        popup::SetInteractable(btnChest, false);
    } else {
        popup::SetInteractable(btnChest, true);
    }
}

void StarChestButton::SetAnimation() {
    if (Config::GetChestCountStar() < Config::CHEST_STAR_MAX) return;
    // Relative to the scale at the call: from 1 the button swells to 1.1 in 0.3 s, shrinks back in
    // the next 0.3 s and repeats until the transform's tweens are killed.
    engine()
        .tweens()
        .Scale(transform(), {0.1f, 0.1f, 0.1f}, 0.3f)
        .SetRelative()
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

void StarChestButton::TouchChest() {
    popup::SetInteractable(btnChest, false);
    // The emptied count and the prizes it buys are stored as one.
    Config::Transaction transaction;
    Config::SetChestCountStar(0);
    if (txtChest) txtChest->text = "0/" + std::to_string(Config::CHEST_STAR_MAX);
    if (imgChest) imgChest->fillAmount = 0;
    engine().tweens().Kill(transform());
    transform().SetLocalScale({1, 1, 1});
    if (PopupHost* host = PopupHost::current)
        host->OpenChestPopup(true);
    else if (ChestPopup::instance)  // a chest button without a screen (the showcase)
        ChestPopup::instance->OpenChestPopup(true);
    // Comes after the opening, which draws the prizes and clears owed_, and while transaction is
    // still in scope, so the debt is stored together with the emptied count. IsOpen keeps an older
    // draw from being recorded when the popup did not open.
    if (ChestPopup* chest = ChestPopup::instance; chest && chest->IsOpen()) chest->OweDrawnPrizes();
}
