/*
 * Deals the prizes onto the wheel, takes a spin for coins or for a video, and turns the wheel to a
 * slot that is settled before it moves. Both spin buttons meet in WatchAds_Finished, which draws
 * the slot, records the prize as owed and starts the tween; Spin_Finished then opens the reward
 * popup. Meanwhile isSpin and the waiting video ticket block the buttons. The play screen's spin
 * button works apart from the wheel and follows the same stored time stamp.
 */
#include "rewards/SpinPopup.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "monetisation/ShopPopup2.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/UI.h"
#include "progress/CountDownTimeGroup.h"
#include "rewards/RewardPopup.h"
#include "rules/RandomPercentage.h"
#include "services/NotificationPopup.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/PopupHost.h"

using eng::LogLine;

namespace {

SoundManager* Sound() {
    return SoundManager::instance;
}

}  // namespace

// ---- SpinItem ---------------------------------------------------------------------------------

void SpinItem::InitSpinItem(const ConfigItemShopData& _configItemShopData) {
    configItemShopData = _configItemShopData;
    if (txtCountItem) txtCountItem->text = popup::Plus(configItemShopData.countItem);
}

// ---- SpinPopup --------------------------------------------------------------------------------

void SpinPopup::OnDestroy() {
    video_.Void();
}

void SpinPopup::Start() {
    Wire();
}

// Start and OpenSpinPopup both call this, in whichever order they come; the flag makes the second
// call do nothing, so no click is handled twice.
void SpinPopup::Wire() {
    if (wired_) return;
    wired_ = true;
    const std::pair<PVUIButton*, void (SpinPopup::*)()> handlers[] = {
        {btnCoin, &SpinPopup::TouchSpinCoin},
        {btnWatchAds, &SpinPopup::TouchWatchAds},
        {btnClose, &SpinPopup::TouchClose}};
    WireClicks(this, handlers);
    if (btnWatchAds)
        ButtonLook::SetOffReason(btnWatchAds->gameObject(), [this] {
            // The free spin reacts one second after the cooldown's end (see InitViews).
            const int64_t left =
                Config::GetSpinLastTime() + Config::TIME_SPIN - Config::GetTimeStamp() + 1;
            // Counts down to the first second at which InitViews would enable the button. With a
            // last spin at 1000 and a TIME_SPIN of 86400, left is 1 at 87400 and 0 at 87401.
            if (left > 0) return "Free spin in " + Config::FormatTime(static_cast<int>(left));
            // A video that did not play leaves the button off until the wheel opens again.
            return videoMissed_ ? std::string(NO_VIDEO_REASON) : std::string();
        });
    if (PVUIView* view = popup::ViewOf(popup))
        view->HideBehavior.onCallback_Completed.AddListener([this] { HidePopup_Finished(); });
}

bool SpinPopup::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void SpinPopup::OpenSpinPopup() {
    Wire();
    gameObject().SetActive(true);
    popup::BringToFront(gameObject());
    if (Sound()) Sound()->PlaySound_Popup();
    InitViews();
}

void SpinPopup::InitViews() {
    for (eng::GameObject* part :
         {lockGroup, popup, popup::ObjectOf(btnWatchAds), popup::ObjectOf(btnCoin)})
        popup::SetActive(part, false);
    // More than a log line: VideoAvailable also asks for a video to be loaded when there is none,
    // so dropping this line would drop that request at the opening.
    LogLine("isRewardAds_Avaiable", rewards::VideoAvailable() ? "True" : "False");
    // Strictly after: the play screen's button already wiggles at last + 86400, this one
    // reacts one second later.
    popup::SetInteractable(btnWatchAds,
                           Config::GetSpinLastTime() + Config::TIME_SPIN < Config::GetTimeStamp());
    popup::SetActive(popup::ObjectOf(btnClose), false);
    for (eng::GameObject* slot : listItemsPos) popup::SetActive(slot, false);
    isSpin = false;
    videoMissed_ = false;
    video_.Void();
    InitListItems();
    // A reveal sequence still running from an earlier opening would show slots and buttons at its
    // own, older moments.
    StopAllCoroutines();
    StartCoroutine(InitView_ShowView(engine().time.time));
}

void SpinPopup::InitListItems() {
    for (eng::GameObject* slot : listItemsPos)
        if (slot) popup::DestroyChildren(&slot->transform());
    // A random permutation of the prizes.
    std::vector<ConfigItemShopData> remaining = listDatas;
    listSpinDatas.clear();
    for (size_t i = 0; i < listDatas.size(); ++i) {
        // Relies on the integer Range leaving out its upper bound: with three prizes left, j must
        // be 0, 1 or 2. Each pick is erased from `remaining`, so every entry of listDatas is dealt
        // exactly once. From A, B, C a first j of 1 deals B and leaves A, C.
        const int j = eng::Random::Range(0, static_cast<int>(remaining.size()));
        listSpinDatas.push_back(remaining[static_cast<size_t>(j)]);
        remaining.erase(remaining.begin() + j);
    }
    const popup::ItemTemplates templates = {spinItem_Coin_Prefab, spinItem_Undo_Prefab,
                                            spinItem_Suggest_Prefab, spinItem_Shuffle_Prefab};
    // Prizes beyond the number of slots are dealt but not shown. A null anchor loses its display
    // without shifting the others, because k must stay the same index in both lists: the draw
    // picks the prize by slot number.
    for (size_t k = 0; k < listItemsPos.size() && k < listSpinDatas.size(); ++k) {
        if (!listItemsPos[k]) continue;
        eng::GameObject* go = popup::CreateItem(engine(), templates, listSpinDatas[k].shopItemType,
                                                &listItemsPos[k]->transform());
        if (auto* item = go ? go->GetComponent<SpinItem>() : nullptr)
            item->InitSpinItem(listSpinDatas[k]);
    }
}

eng::Co SpinPopup::InitView_ShowView(double openedAt) {
    co_await popup::Until(*this, openedAt, 0.1f);
    popup::Show(popup);
    // Up to nine slot nodes pop in one after another.
    for (size_t k = 0; k < 9; ++k) {
        // Slot 0 appears at 0.5 s and a ninth slot would at 1.3 s, so the slots have been shown
        // before the first spin button comes at 1.5 s.
        co_await popup::Until(*this, openedAt, 0.5f + 0.1f * static_cast<float>(k));
        if (k >= listItemsPos.size() || !listItemsPos[k]) continue;
        if (Sound()) Sound()->PlaySound_WinStarPop();
        popup::Show(listItemsPos[k]);
    }
    co_await popup::Until(*this, openedAt, 1.5f);
    popup::ResetAndShow(btnWatchAds);
    co_await popup::Until(*this, openedAt, 1.7f);
    popup::ResetAndShow(btnCoin);
    co_await popup::Until(*this, openedAt, 2.0f);
    popup::ResetAndShow(btnClose);
}

void SpinPopup::TouchSpinCoin() {
    // A second tap during a turn or while a video answer is awaited is ignored here, before any
    // coins are taken.
    if (isSpin || video_.waiting() || !IsOpen()) return;
    if (Config::currCoin < Config::SPIN_PRICE) {
        if (NotificationPopup::instance)
            NotificationPopup::instance->AddNotification("Not enough Coin!");
        if (PopupHost* host = PopupHost::current)
            host->OpenShopPopup();
        else if (ShopPopup2::instance)  // a wheel without a screen (the showcase)
            ShopPopup2::instance->OpenPopup();
        return;
    }
    // The price and the prize it draws are stored together.
    Config::Transaction transaction;
    Config::SetCoin(Config::currCoin - Config::SPIN_PRICE);
    // Runs while `transaction` is still open, so the transaction opened inside for the prize is
    // nested in this one and the price is stored along with it.
    WatchAds_Finished();
}

void SpinPopup::TouchWatchAds() {
    if (isSpin || video_.waiting() || !IsOpen()) return;
    popup::SetInteractable(btnWatchAds, false);
    // The lock goes on before the request, because the answer that takes it off may arrive within
    // the call.
    popup::SetActive(lockGroup, true);
    rewards::RequestVideo(*this, video_, [this](bool earned) {
        LogLine("SpinPopup TouchWatchAdsTouchWatchAds:", rewards::AnswerName(earned));
        // Taken off for both outcomes; after an earned video WatchAds_Finished puts it back on for
        // the turn.
        popup::SetActive(lockGroup, false);
        if (!earned) {  // the video button stays off until the next opening, and says why
            videoMissed_ = true;
            return;
        }
        WatchAds_Finished();
        rewards::LogShowReward("Spin");
    });
}

float SpinPopup::WheelAngle() const {
    if (!spinObj) return 0;
    // fmod keeps the sign of its first argument: -390 gives -30, which the next line lifts to 330.
    // TurnBy and the sector count both expect an angle that is not negative.
    float a = std::fmod(spinObj->transform().localEulerAngles().z, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

void SpinPopup::WatchAds_Finished() {
    if (isSpin) return;
    // The result is fixed here and the turn only shows it. SlotOfDraw folds a draw of 8 onto slot
    // 0; 1 to 7 are slot numbers already.
    indexResult =
        SlotOfDraw(rules::RandomExtension::RandomPercentage(listPercents, eng::Random::Value()));
    LogLine("indexResult", indexResult);
    // Owed from the draw on, stored with the spin's time stamp (a game killed during the turn
    // pays the prize at its next start and has used the spin): the reward popup that shows the
    // prize after the turn strikes it as it pays, and the stamp is renewed when the turn ends.
    if (static_cast<size_t>(indexResult) < listSpinDatas.size()) {
        Config::Transaction transaction;
        Config::AddPendingReward({listSpinDatas[static_cast<size_t>(indexResult)]});
        Config::SetSpin_LastTime();
    }
    popup::SetActive(lockGroup, true);
    // From here until Spin_Finished the three touch handlers return at once and Update plays the
    // ticks.
    isSpin = true;
    // With no wheel to turn, the prize is handed over immediately, through the same ending as
    // after a turn.
    if (!spinObj) {
        Spin_Finished();
        return;
    }
    // A relative turn from the angle taken in [0, 360), so the wheel rests exactly on the slot.
    const float start = WheelAngle();
    // Makes the wheel's real angle equal `start`, on which the relative turn is based. For slot 3
    // from 90 degrees, TurnBy gives 135 - 90 - 1440 = -1395; the wheel ends at -1305, which is 135
    // less four full turns.
    spinObj->transform().SetLocalEulerAngles({0, 0, start});
    // Starts from the sector the wheel is already in, so the first Update does not tick before a
    // border is crossed. A start of 100 degrees gives sector 2.
    rotateSoundIndex = static_cast<int32_t>(std::floor(start / 45.0f));
    turn_ = engine()
                .tweens()
                .LocalRotate(spinObj->transform(), {0, 0, TurnBy(indexResult, start)}, 5.0f)
                .SetRelative()
                .SetEase(eng::Ease::InOutExpo)
                .OnComplete([this] { Spin_Finished(); });
}

// Compares the current 45-degree sector with the last one heard. Going from 91 to 89 degrees
// changes it from 2 to 1 and ticks; a frame in which the wheel crosses several borders ticks once
// at most.
void SpinPopup::Update() {
    if (!isSpin || !spinObj) return;
    const auto k = static_cast<int32_t>(std::floor(WheelAngle() / 45.0f));
    if (k == rotateSoundIndex) return;
    rotateSoundIndex = k;
    if (Sound()) Sound()->PlaySound_Spin();
}

void SpinPopup::Spin_Finished() {
    // Input is released before the range check, so a result without a prize still leaves the wheel
    // usable.
    isSpin = false;
    popup::SetActive(lockGroup, false);
    // The cast turns a negative index into a very large one, so this single comparison guards both
    // ends of the list.
    if (static_cast<size_t>(indexResult) >= listSpinDatas.size()) return;
    const ConfigItemShopData prize = listSpinDatas[static_cast<size_t>(indexResult)];
    LogLine(ToString(prize.shopItemType));
    LogLine(prize.countItem);
    Config::SetSpin_LastTime();
    RewardPopup::OpenOnScreen({prize}, true);
}

void SpinPopup::TouchClose() {
    if (isSpin || video_.waiting() || !IsOpen()) return;
    // Stays on through the hide animation, so nothing is tapped on a closing wheel; InitViews
    // takes it off at the next opening.
    popup::SetActive(lockGroup, true);
    popup::Hide(popup);
}

void SpinPopup::HidePopup_Finished() {
    if (PopupHost::current) PopupHost::current->CloseShopSucces();
    gameObject().SetActive(false);
}

// ---- SpinButtonManager ------------------------------------------------------------------------

void SpinButtonManager::Awake() {
    if (!buttonSpin) buttonSpin = GetComponent<PVUIButton>();
}

void SpinButtonManager::Start() {
    if (countDownTimeGroup)
        countDownTimeGroup->InitCallBack([this](Config::COUNTDOWN_TIME_TYPE) { ShowSpinButton(); });
    // The button is worked out again from the stored stamp on two occasions: the countdown's
    // callback and a change of the stamp, which a spin causes. The id is kept for removal.
    spinListener_ = Config::OnChangeSpin_LastTime.Add([this] { ShowSpinButton(); });
    ShowSpinButton();
}

void SpinButtonManager::OnDestroy() {
    // The lambda holds `this`, and the listener list belongs to Config, so an entry left behind
    // would call into a destroyed component.
    if (spinListener_) Config::OnChangeSpin_LastTime.Remove(spinListener_);
    spinListener_ = 0;
    sequence_SpinButton.Kill();
}

void SpinButtonManager::ShowSpinButton() {
    if (icon) icon->color = eng::Color::White();
    if (countDownTimeGroup) countDownTimeGroup->gameObject().SetActive(false);
    // Stays tappable during the cooldown too, since that limits only the free spin and not the one
    // for coins.
    popup::SetInteractable(buttonSpin, true);
    const int64_t last = Config::GetSpinLastTime();
    const int64_t now = Config::GetTimeStamp();
    // Equality already counts as available. With a last spin at 1000 and a TIME_SPIN of 86400, the
    // button wiggles from 87400 on; at 87399 it shows a countdown of one second.
    if (last + Config::TIME_SPIN <= now) {
        ShowSpinButtonAvaiable();
        return;
    }
    // The wiggle loops without end and would otherwise go on beside the countdown.
    sequence_SpinButton.Kill();
    if (!countDownTimeGroup) return;
    countDownTimeGroup->gameObject().SetActive(true);
    countDownTimeGroup->InitCountDownTimeGroup(static_cast<float>(last + Config::TIME_SPIN - now));
    countDownTimeGroup->StartCountDownTime();
}

void SpinButtonManager::ShowSpinButtonAvaiable() {
    // ShowSpinButton can come here repeatedly; without this, two endless sequences would move the
    // same icon.
    sequence_SpinButton.Kill();
    if (!icon) return;
    eng::TweenManager& tw = engine().tweens();
    eng::Transform& t = icon->transform();
    // Three punches start together, with random lengths between 1 and 2 s, and the pulse to 1.1
    // begins at 2 s, when the longest punch is over. The lengths are drawn once, while building,
    // so the loops repeat them unchanged.
    sequence_SpinButton = tw.Sequence();
    sequence_SpinButton.SetOwner(icon->gameObject())
        .Insert(0, tw.PunchPosition(t, {5, 5, 0.1f}, eng::Random::Range(1.0f, 2.0f), 5, 1)
                       .SetEase(eng::Ease::InBounce))
        .Insert(0, tw.PunchRotation(t, {0, 0, 10}, eng::Random::Range(1.0f, 2.0f), 5, 1)
                       .SetEase(eng::Ease::InOutBack))
        .Insert(0, tw.PunchScale(t, {0.1f, 0.1f, 0.1f}, eng::Random::Range(1.0f, 2.0f), 5, 1)
                       .SetEase(eng::Ease::InBounce))
        .Insert(2.0f, tw.Scale(t, 1.1f, eng::Random::Range(0.5f, 1.0f))
                          .SetEase(eng::Ease::Linear)
                          .SetLoops(eng::Random::Range(2, 4), eng::LoopType::Yoyo))
        .SetLoops(-1, eng::LoopType::Yoyo);
}
