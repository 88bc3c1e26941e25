// The spin wheel: paying for a spin, the turn and where it stops, the 24-hour timer's two
// boundaries, and the spin button's countdown.
#include <cmath>

#include "RewardFixture.h"
#include "progress/CountDownTimeGroup.h"

namespace {

using namespace rewardtest;
using Mode = eng::DesktopPlugin::AdsMode;

// Brings the wheel's z angle into 0 up to 360 so that it can be compared with 45 degrees times a
// slot. fmod keeps the sign of its input, so -90 stays -90 and the added turn makes it 270.
float Angle(const SpinPopup& s) {
    float a = std::fmod(s.spinObj->transform().localEulerAngles().z, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

TEST(SpinWheel, TheTurnRestsOnTheDrawnSlotClockwiseByFourToFiveTurns) {
    // The weighted draw counts from 1 and yields 0 when there is nothing to draw. Both that 0 and
    // the eighth result must land on slot 0, while 3 stays 3.
    EXPECT_EQ(SpinPopup::SlotOfDraw(8), 0);
    EXPECT_EQ(SpinPopup::SlotOfDraw(0), 0);
    EXPECT_EQ(SpinPopup::SlotOfDraw(3), 3);
    eng::Engine engine;
    eng::Transform& wheel = engine.CreateObject("wheel").transform();
    for (int slot = 0; slot < 8; ++slot)
        for (float start : {0.0f, 100.0f, 359.5f}) {
            wheel.SetLocalEulerAngles({0, 0, start});
            engine.tweens()
                .LocalRotate(wheel, {0, 0, SpinPopup::TurnBy(slot, start)}, 5.0f)
                .SetRelative()
                .SetEase(eng::Ease::InOutExpo);
            // The turn, frame by frame (each frame moves far less than half a turn).
            float turned = 0, last = start;
            // 300 frames make up the five seconds; two more let the tween reach its end in spite
            // of rounding in the frame times.
            for (int f = 0; f < 5 * 60 + 2; ++f) {
                engine.Tick(1.0 / 60);
                const float now = wheel.localEulerAngles().z;
                // The differences add up to the last angle minus the start, so the bounds below
                // also rely on localEulerAngles giving the running angle, not one wrapped at 360.
                turned += now - last;
                last = now;
            }
            // From 0 to slot 0 only -1440, four whole turns, lies between the bounds. The upper
            // one is inclusive because slot 7 from 0 can turn exactly 315 - 1440 = -1125.
            EXPECT_LE(turned, -1125.0f) << slot << " from " << start;
            EXPECT_GT(turned, -1800.0f) << slot << " from " << start;
            // The wheel ends on a negative angle: -1305 leaves -225 here, and a full turn added
            // gives 135, which is slot 3.
            float rest = std::fmod(last, 360.0f);
            if (rest < 0) rest += 360.0f;
            EXPECT_NEAR(rest, 45.0f * static_cast<float>(slot), 1e-3f) << slot << " from " << start;
        }
}

// What a spin costs the player: the figure itself, so that a changed tuning value fails here.
constexpr int kSpinPrice = 150;

TEST_F(Rewards, ACoinSpinWithExactlyThePriceTurnsFiveSecondsAndHandsThePrizeOn) {
    Play();
    // Exactly the price is the lowest balance that may spin; the next test takes one coin less.
    Config::SetCoin(kSpinPrice);
    TapUi(gpm().btnWatchVideo);
    Seconds(0.5);
    ASSERT_TRUE(spin().IsOpen());
    EXPECT_EQ(Config::gameState, Game::SHOP);
    Seconds(2);  // the buttons show by 2 s
    const int64_t before = Config::GetSpinLastTime();
    TapUi(spin().btnCoin);
    TapUi(spin().btnCoin);  // a double tap spins once
    Seconds(0.25);
    EXPECT_EQ(Config::currCoin, 0);
    EXPECT_TRUE(spin().isSpin);
    EXPECT_TRUE(spin().lockGroup->activeSelf());

    // Together with the 0.25 s above this is 5.15 s after the taps and the wheel still turns, so
    // its five seconds begin a little after the tap. Another 0.2 s sees it finished.
    Seconds(4.9);
    EXPECT_TRUE(spin().isSpin) << "the turn lasts 5 s";
    EXPECT_FALSE(reward().IsOpen());
    Seconds(0.2);
    EXPECT_FALSE(spin().isSpin);
    // indexResult is both the slot at the pointer and the index into listSpinDatas used below, so
    // the picture and the prize must agree.
    EXPECT_NEAR(Angle(spin()), 45.0f * spin().indexResult, 0.01f);
    EXPECT_GT(Config::GetSpinLastTime(), before) << "a paid spin restarts the wait too";
    // The wheel ticks once for every sector it passes: at least 1125 degrees.
    int ticks = 0;
    for (const std::string& s : sounds->TakePlayed()) ticks += s == "spin";
    // 1125 degrees over sectors of 45 degrees is 25 ticks; longer turns give more.
    EXPECT_GE(ticks, 25);

    // The prize of the slot at the pointer goes to the reward popup, with the double offer.
    ASSERT_TRUE(reward().IsOpen());
    ASSERT_EQ(reward().listDatas.size(), 1u);
    const ConfigItemShopData prize = spin().listSpinDatas[static_cast<size_t>(spin().indexResult)];
    EXPECT_EQ(reward().listDatas[0].shopItemType, prize.shopItemType);
    EXPECT_EQ(reward().listDatas[0].countItem, prize.countItem);
    EXPECT_TRUE(reward().isShowCollectx2);
}

TEST_F(Rewards, OneCoinShortOfASpinSaysSoAndOpensTheShop) {
    Play();
    Config::SetCoin(kSpinPrice - 1);
    gpm().OpenSpinPopup();
    Seconds(2.5);
    Press(spin().btnCoin);
    EXPECT_EQ(Config::currCoin, kSpinPrice - 1);
    EXPECT_FALSE(spin().isSpin);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough Coin!"});
    EXPECT_TRUE(shop().IsOpen());
}

// The two places compare the same stamp differently: the button counts the spin as due from 86400
// s on, the popup only after more than 86400 s.
TEST_F(Rewards, TheFreeSpinIsDueOnTheButtonAtADayAndInThePopupASecondLater) {
    Play();
    SetAds(Mode::Fill);
    Config::SetSpin_LastTime();  // T
    // The search takes in inactive children, since the countdown is hidden while a free spin is
    // due.
    auto* countdown =
        gpm().btnWatchVideo->gameObject().GetComponentInChildren<CountDownTimeGroup>(true);
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->gameObject().activeSelf());
    EXPECT_EQ(countdown->timeTxt->text, "24:00:00");
    auto* button = gpm().btnWatchVideo->gameObject().GetComponent<SpinButtonManager>();
    EXPECT_FALSE(button->sequence_SpinButton.IsActive());

    struct Case {
        int64_t after;
        bool wiggles, videoReacts;
    };
    const Case cases[] = {{86399, false, false}, {86400, true, false}, {86401, true, true}};
    for (const Case& c : cases) {
        eng::Clock::Pin(kPinnedUnix + c.after);
        // The clock has been moved by hand, so the button is asked to judge the wait again before
        // its state is read.
        button->ShowSpinButton();
        EXPECT_EQ(button->sequence_SpinButton.IsActive(), c.wiggles) << c.after;
        EXPECT_EQ(countdown->gameObject().activeSelf(), !c.wiggles) << c.after;
        gpm().OpenSpinPopup();
        Seconds(2.5);
        EXPECT_EQ(spin().btnWatchAds->Interactable(), c.videoReacts) << c.after;
        // Closing the popup makes the next case open it afresh, with its video button set for the
        // new time.
        Press(spin().btnClose);
        Seconds(0.5);
    }

    // The free spin: a watched video turns the wheel and restarts the wait.
    gpm().OpenSpinPopup();
    Seconds(2.5);
    // The loop leaves the clock at 86401 s, the first second at which the popup offers the free
    // spin.
    Press(spin().btnWatchAds);
    Frames(2);
    EXPECT_TRUE(spin().isSpin);
    EXPECT_FALSE(spin().btnWatchAds->Interactable());
    Seconds(5.2);
    // The clock is pinned, so the stamp equals the present time exactly even after the turn.
    EXPECT_EQ(Config::GetSpinLastTime(), Config::GetTimeStamp());
    EXPECT_FALSE(button->sequence_SpinButton.IsActive()) << "the button follows the new stamp";
    EXPECT_TRUE(countdown->gameObject().activeSelf());
}

TEST_F(Rewards, AFailedFreeSpinTurnsNothingAndKeepsTheVideoButtonOff) {
    Play();
    SetAds(Mode::NoFill);
    gpm().OpenSpinPopup();
    Seconds(2.5);
    ASSERT_TRUE(spin().btnWatchAds->Interactable());
    Press(spin().btnWatchAds);
    Frames(2);
    EXPECT_FALSE(spin().isSpin);
    EXPECT_FALSE(spin().lockGroup->activeSelf());
    EXPECT_FALSE(spin().btnWatchAds->Interactable());
    // With the stamp still 0 the failed video has not used up the free spin; only the button in
    // this popup stays off.
    EXPECT_EQ(Config::GetSpinLastTime(), 0);
    FromJava("ShowRewardedAdCb", "0");  // a late report for the failed request
    EXPECT_FALSE(spin().isSpin);
}

TEST(CountDownTimeGroup, ShowsHoursMinutesSecondsAtOnceAndEndsOnce) {
    eng::Engine engine;
    eng::GameObject& go = engine.CreateUIObject("countdown");
    auto& text = engine.CreateUIObject("txt", &go.transform()).AddComponent<eng::Text>();
    auto& c = go.AddComponent<CountDownTimeGroup>();
    c.timeTxt = &text;
    int ends = 0;
    c.InitCallBack([&](Config::COUNTDOWN_TIME_TYPE) { ++ends; });
    // 3725.5 s reads 01:02:05: the half second is dropped, and the text is set before the
    // countdown is started.
    c.InitCountDownTimeGroup(3600 + 120 + 5.5f);
    EXPECT_EQ(text.text, "01:02:05");
    c.InitCountDownTimeGroup(1.0f);
    c.StartCountDownTime();
    // 59 frames are 0.98 s, just short of the end. The three after them pass it with frames to
    // spare, which would show a callback that fired again.
    for (int i = 0; i < 59; ++i) engine.Tick(1.0 / 60);
    EXPECT_EQ(ends, 0);
    for (int i = 0; i < 3; ++i) engine.Tick(1.0 / 60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(text.text, "00:00:00");
    EXPECT_FALSE(c.isStartCountTime);
}

TEST(CountDownTimeGroupFake, CountsDownFromTheStartOfTheRunAndStartsAgainWhenOut) {
    eng::Engine engine;
    eng::GameObject& go = engine.CreateUIObject("offer");
    // The object stays inactive until its text and TIME_START are set, because the countdown
    // begins when it becomes active.
    go.SetActive(false);
    auto& fake = go.AddComponent<CountDownTimeGroupFake>();
    fake.txtTime = &engine.CreateUIObject("txt", &go.transform()).AddComponent<eng::Text>();
    fake.TIME_START = 3;
    go.SetActive(true);
    EXPECT_EQ(fake.txtTime->text, "00:00:03");
    // 62 frames are 1.03 s, leaving 1.97 of the 3 s, which reads as 1.
    for (int i = 0; i < 62; ++i) engine.Tick(1.0 / 60);
    EXPECT_EQ(fake.txtTime->text, "00:00:01");
    // 182 frames in all are 3.03 s, just past the end of the run.
    for (int i = 0; i < 120; ++i) engine.Tick(1.0 / 60);
    EXPECT_EQ(fake.txtTime->text, "00:00:03") << "out: from the start again";
}

}  // namespace
