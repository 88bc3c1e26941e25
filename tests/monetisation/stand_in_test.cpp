// The window's stand-in adverts and purchase dialog: drawn above everything, taking every
// pointer, answering once by how the player closed them (a tap, the countdown, Escape).
#include <gmock/gmock.h>

#include "MonetisationFixture.h"
#include "monetisation/StandInDialog.h"
#include "platform/UI.h"
#include "ui/BackButton.h"
#include "ui/PVUIButton.h"

using namespace monetisationtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Adds to the shared services a game button that counts its taps and back presses. The counts tell
// a test whether a pointer or Escape got past an open dialog to the game beneath.
class StandIns : public Services {
  protected:
    // The build scope holds back Awake until the constructor ends, so the button's components wake
    // with their listeners and flags already set.
    StandIns() : Services(/*stage=*/true) {
        // A button of the game under the dialogs, where their backdrop lies.
        eng::Engine::BuildScope scope(engine);
        auto& canvas = engine.CreateUIObject("GameCanvas");
        canvas.AddComponent<eng::Canvas>();
        auto& button = engine.CreateUIObject("btnGame", &canvas.transform());
        // Filling the canvas puts the button under the whole dialog, so a tap that leaks through
        // at the centre or at a dialog's button would be counted.
        button.rectTransform()->StretchToParent();
        button.AddComponent<eng::Image>();
        button.AddComponent<eng::Button>().onClick.AddListener([this] { ++gameTaps; });
        // It is also the game's back button.
        auto& back = button.AddComponent<PVUIButton>();
        back.UseOnPointerClick = true;
        back.OnPointerClickCallBack_Start.AddListener([this] { ++gameBacks; });
        button.AddComponent<BackButton>();
    }
    // Escape, taken in the next frame.
    void PressBack() {
        engine.back.Press();
        Frames(1);
    }

    // Press and release are queued at the same point before the frame runs, so one call is a
    // complete tap and costs one frame of any running countdown.
    void Tap(eng::Vec2 screen) {
        engine.input.Push({eng::PointerEvent::Kind::Down, 0, screen, false});
        engine.input.Push({eng::PointerEvent::Kind::Up, 0, screen, false});
        Frames(1);
    }
    void TapCentre() { Tap({engine.input.screenWidth / 2.0f, engine.input.screenHeight / 2.0f}); }
    // Taps a part of the open dialog where it is on the screen.
    void TapPart(const char* name) {
        eng::GameObject* go = engine.Find(name);
        // A fatal assertion leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(go, nullptr) << name;
        const eng::RectTransform& rt = *go->rectTransform();
        const eng::Canvas& canvas = *go->GetComponentInParent<eng::Canvas>();
        // Starts from the centre of the rectangle, which need not be the transform's own position,
        // and goes from the part's space to the world, then to the canvas, then to screen pixels,
        // the unit in which pointer events arrive.
        const eng::Vec3 world = rt.TransformPoint({rt.rect().center().x, rt.rect().center().y, 0});
        const eng::Vec3 local = canvas.transform().InverseTransformPoint(world);
        Tap(canvas.CanvasToScreen(local.xy(), engine.input.screenWidth, engine.input.screenHeight));
    }
    // Null when no dialog is open, which is how the tests see that one has closed.
    StandInDialog* Open() { return engine.FindObjectOfType<StandInDialog>(); }
    // Call it only while the named part exists and carries a Text, since both lookups are
    // dereferenced directly.
    std::string TextOf(const char* name) {
        return engine.Find(name)->GetComponent<eng::Text>()->text;
    }

    int gameTaps = 0;
    int gameBacks = 0;
};

}  // namespace

TEST_F(StandIns, AVideoWatchedToTheEndPaysAndBlocksTheGameWhileItPlays) {
    AdsRecorder r;
    ads().ShowRewardAd_CallBack(r.Callback(), "test", 1);
    Frames(1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_NE(engine.Find("StandInVideoPopup"), nullptr);
    EXPECT_EQ(TextOf("StandInVideoPopup/txtTitle"), "Advertisement");
    EXPECT_EQ(TextOf("StandInVideoPopup/txtCountdown"), "Reward in 5");
    TapCentre();
    EXPECT_EQ(gameTaps, 0) << "the stand-in takes every pointer";
    engine.time.timeScale = 0;  // a paused game: the video plays on real time
    // One frame after the request, one inside TapCentre and these 297 make 299, just short of five
    // seconds at 60 frames a second. The two frames further down bring the total to 301 and end
    // the video.
    Frames(60 * 5 - 3);
    EXPECT_THAT(r.calls, IsEmpty());
    // Whole seconds are rounded up: with a fraction of the last second left the text still says 1,
    // and the reward has not been given yet.
    EXPECT_EQ(TextOf("StandInVideoPopup/txtCountdown"), "Reward in 1");
    Frames(2);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_THAT(r.calls, ElementsAre(ADS::SUCCESS));
    engine.time.timeScale = 1;
    TapCentre();
    EXPECT_EQ(gameTaps, 1) << "closed, the game has its pointer back";
}

TEST_F(StandIns, AVideoClosedEarlyByTapOrEscapeFails) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "tap");
        // On the second pass this also shows that another video is ready after the first was
        // closed, without the test asking for it.
        ASSERT_TRUE(bridge().IsLoadReward());
        AdsRecorder r;
        ads().ShowRewardAd_CallBack(r.Callback(), "test", 1);
        // About one second of the five, so either way of closing comes well before the reward is
        // due.
        Frames(60);
        if (escape) {
            PressBack();
        } else {
            TapPart("StandInVideoPopup/btnClose");
        }
        Frames(2);
        EXPECT_EQ(Open(), nullptr);
        EXPECT_THAT(r.calls, ElementsAre(ADS::FAIL));
        // A video given up early must not count as shown, so the time of the last one stays at 0.
        EXPECT_EQ(ads().timeLastShowReward, 0);
    }
}

TEST_F(StandIns, AnInterstitialClosesOnceAfterItsCountdownOrByEscape) {
    AdsRecorder r;
    ads().ShowInterstitialAd_CallBack(r.Callback());
    Frames(1);
    EXPECT_EQ(TextOf("StandInAdvertPopup/txtCountdown"), "Close in 3");
    // The tap lands on the button about a frame into the countdown and has to be ignored, leaving
    // the dialog open and the callback uncalled.
    TapPart("StandInAdvertPopup/btnClose");
    EXPECT_NE(Open(), nullptr) << "the close button waits for the countdown";
    Frames(3 * 60);
    EXPECT_EQ(TextOf("StandInAdvertPopup/txtCountdown"), "You may close the advert");
    TapPart("StandInAdvertPopup/btnClose");
    Frames(1);
    EXPECT_THAT(r.calls, ElementsAre(ADS::SUCCESS));

    // The first advert has been used up, so a new one is loaded and checked before the second
    // showing.
    bridge().PreLoadInterAD();
    Frames(2);
    ASSERT_TRUE(bridge().IsLoadInterAd());
    ads().ShowInterstitialAd_CallBack(r.Callback());
    Frames(1);
    PressBack();  // even during the countdown
    EXPECT_EQ(Open(), nullptr);
    Frames(1);
    // The recorder is shared by both showings, so two entries mean one answer for each. Escape
    // during the countdown still answers SUCCESS here, whereas a rewarded video closed early
    // answers FAIL.
    EXPECT_THAT(r.calls, ElementsAre(ADS::SUCCESS, ADS::SUCCESS));
    EXPECT_EQ(gameBacks, 0) << "the dialog takes Escape before the game";
    PressBack();
    EXPECT_EQ(gameBacks, 1) << "with no dialog open Escape reaches the game's back button";
}

TEST_F(StandIns, ThePurchaseDialogShowsTheProductAndAnswersBuyOrCancel) {
    // Only the buy button succeeds; Escape has the same result as cancelling.
    const struct {
        const char* action;
        IAP result;
    } cases[] = {{"btnBuy", IAP::SUCCESS}, {"btnCancel", IAP::FAIL}, {"Escape", IAP::FAIL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // A new list for each purchase, so the check below proves that exactly one answer came,
        // with the product's id as its key.
        std::vector<std::pair<std::string, IAP>> got;
        store().BuyConsumable(Config::IAP_ID::qv_master_bundle,
                              [&](const std::string& key, IAP s) { got.emplace_back(key, s); });
        Frames(1);
        // The product's name and contents, as a store's dialog shows them; not its id.
        EXPECT_EQ(TextOf("StandInPurchasePopup/panel/txtProduct"),
                  "Master Bundle: 3000 coins, 5 of each booster");
        EXPECT_EQ(TextOf("StandInPurchasePopup/panel/txtPrice"), "$9.99");
        if (std::string(c.action) == "Escape") {
            PressBack();
        } else {
            TapPart((std::string("StandInPurchasePopup/panel/") + c.action).c_str());
        }
        Frames(1);
        EXPECT_EQ(Open(), nullptr);
        EXPECT_THAT(got, ElementsAre(std::pair{std::string("qv_master_bundle"), c.result}));
    }
    // Covers all three passes: the taps on the dialog's buttons did not also reach the game button
    // lying under them.
    EXPECT_EQ(gameTaps, 0);
}

TEST_F(StandIns, ASecondRequestWhileADialogIsOpenFailsAtOnce) {
    AdsRecorder video;
    std::vector<IAP> bought;
    ads().ShowRewardAd_CallBack(video.Callback(), "test", 1);
    Frames(1);
    store().BuyConsumable(Config::IAP_ID::qv_remove_ads,
                          [&](const std::string&, IAP s) { bought.push_back(s); });
    Frames(1);
    // The refusal goes to the second caller alone. The video keeps its dialog and its callback
    // stays unanswered, so a refused request must not touch the state of the one being shown.
    EXPECT_THAT(bought, ElementsAre(IAP::FAIL));
    EXPECT_THAT(video.calls, IsEmpty());
    EXPECT_NE(engine.Find("StandInVideoPopup"), nullptr);
}
