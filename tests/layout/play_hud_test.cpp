// The play screen's head-up display: the controller's fields on objects of their names, the
// order the tutorials rely on, taps through the overlays, and the two hand templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "layout/BackgroundCover.h"
#include "layout/HandGuide.h"
#include "layout/PlayHud.h"
#include "layout/PlayHudFit.h"
#include "layout/PlayScene.h"
#include "layout/Presets.h"
#include "platform/Engine.h"
#include "platform/PointerDispatch.h"
#include "platform/PrefsStore.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "play/ButtonItemLockManager.h"
#include "play/GamePlayManager.h"
#include "play/StarGroup.h"
#include "progress/Config.h"
#include "ui/ButtonLook.h"
#include "ui/CameraFitWidth.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

namespace {

// Every tick in these tests lasts this long, so frame counts read as time: 15 frames are 0.25 s,
// 60 are one second.
constexpr double kFrame = 1.0 / 60;

// Builds the display around a bare controller on a 540x960 screen. No frame has run when a test
// starts, so a test that needs the controller's start or its opening must call Frames first.
class PlayHud : public ::testing::Test {
  protected:
    void SetUp() override {
        Config::ResetRunTimeState();
        // Config is shared by the whole process and gets a raw pointer to this fixture's store.
        // Each test therefore starts from reset state and must unbind the store again before it
        // dies.
        Config::Bind(store.get());
        e.input.screenWidth = 540;
        e.input.screenHeight = 960;
        eng::Engine::BuildScope scope(e);
        gpm = &e.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        // Set before the first tick, so the controller already knows it when it first runs.
        gpm->isTest = true;  // no level is loaded: the layout alone
        hud = &BuildPlayHud(e, *gpm);
    }

    void TearDown() override {
        // Goes first, while Config still has a store to read or write. The engine and the store
        // themselves are destroyed only after TearDown has returned.
        e.DestroyImmediate(*hud);
        Config::Bind(nullptr);
        Config::ResetRunTimeState();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Tick(kFrame);
    }
    // The screen pixel at the centre of a UI node.
    eng::Vec2 ScreenOf(const eng::GameObject& go) const {
        // Passes the world position on as a canvas position without converting it, which holds
        // only while the canvas's space and the world's coincide. A canvas that is moved or scaled
        // would need the inverse transform first.
        const eng::Vec3 world = go.transform().position();
        return hud->GetComponent<eng::Canvas>()->CanvasToScreen(
            {world.x, world.y}, e.input.screenWidth, e.input.screenHeight);
    }

    // Declared before the engine, so it is destroyed after it.
    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    eng::Engine e;
    GamePlayManager* gpm = nullptr;
    eng::GameObject* hud = nullptr;
};

// Lets null through, so a field that was not set fails the named assertion below instead of
// crashing while the table is built.
eng::GameObject* Of(const eng::Component* c) {
    return c ? &c->gameObject() : nullptr;
}

// Each row pairs a controller field with the name its object must carry. A new field of the
// controller is covered only once it has a row here.
TEST_F(PlayHud, SetsEveryFieldOnAnObjectNamedAfterIt) {
    const struct {
        const char* name;
        eng::GameObject* object;
    } fields[] = {
        {"btnPause", Of(gpm->btnPause)},
        {"btnUndo", Of(gpm->btnUndo)},
        {"txtUndoCount", Of(gpm->txtUndoCount)},
        {"txtUndoAdd", Of(gpm->txtUndoAdd)},
        {"objUndoBG", gpm->objUndoBG},
        {"btnSuggest", Of(gpm->btnSuggest)},
        {"txtSuggestCount", Of(gpm->txtSuggestCount)},
        {"txtSuggestAdd", Of(gpm->txtSuggestAdd)},
        {"objSuggestBG", gpm->objSuggestBG},
        {"btnShuffle", Of(gpm->btnShuffle)},
        {"txtShuffleCount", Of(gpm->txtShuffleCount)},
        {"txtShuffleAdd", Of(gpm->txtShuffleAdd)},
        {"objShuffleBG", gpm->objShuffleBG},
        {"btnWatchVideo", Of(gpm->btnWatchVideo)},
        {"btnPigBank", Of(gpm->btnPigBank)},
        {"txtLevel", Of(gpm->txtLevel)},
        {"bgFooter", gpm->bgFooter},
        {"starGroup", Of(gpm->starGroup)},
        {"lockGroup", gpm->lockGroup},
        {"tut1Obj", gpm->tut1Obj},
        {"tut2Obj", gpm->tut2Obj},
        {"tut3Obj", gpm->tut3Obj},
        {"tut4Obj", gpm->tut4Obj},
        {"slotBGTranform", gpm->slotBGTranform ? &gpm->slotBGTranform->gameObject() : nullptr},
    };
    for (const auto& f : fields) {
        ASSERT_NE(f.object, nullptr) << f.name;
        // The next check compares two yes-or-no answers: an object has a canvas above it exactly
        // when it has a rectTransform. A UI node outside the canvas fails, and so does a plain
        // transform inside it.
        EXPECT_EQ(f.object->name(), f.name);
        // Everything but the slot row's world anchor lives in the canvas.
        EXPECT_EQ(f.object->GetComponentInParent<eng::Canvas>() != nullptr,
                  f.object->rectTransform() != nullptr)
            << f.name;
        // The overlays wait inactive, where Find does not look.
        if (f.object->activeInHierarchy()) {
            // The lookup must return this very object, so another active object of the same name
            // that is found first fails the test.
            EXPECT_EQ(e.Find(f.name), f.object) << f.name;
        }
    }

    for (PVUIButton* b : {gpm->btnPause, gpm->btnUndo, gpm->btnSuggest, gpm->btnShuffle,
                          gpm->btnWatchVideo, gpm->btnPigBank}) {
        const std::string name = b->gameObject().name();
        EXPECT_TRUE(b->UseOnPointerClick) << name;
        EXPECT_EQ(b->OnPointerClick_PVUIButtonBehavior.uiAnimationData, UIPresets::ButtonPunch())
            << name;
        auto* view = b->GetComponent<PVUIView>();
        ASSERT_NE(view, nullptr) << name;
        EXPECT_TRUE(view->UseShowBehavior) << name;
    }
    for (eng::GameObject* revealed : {gpm->bgFooter, Of(gpm->starGroup), Of(gpm->txtLevel),
                                      gpm->tut1Obj, gpm->tut2Obj, gpm->tut3Obj, gpm->tut4Obj}) {
        // These are revealed through their view as the buttons are, but are not clicked, so only
        // the show behaviour is checked.
        auto* view = revealed->GetComponent<PVUIView>();
        ASSERT_NE(view, nullptr) << revealed->name();
        EXPECT_TRUE(view->UseShowBehavior) << revealed->name();
    }

    // The star bar: three stars, a horizontal fill, both looks of a star.
    StarGroup& stars = *gpm->starGroup;
    EXPECT_EQ(stars.listStars.size(), 3u);
    ASSERT_NE(stars.imgProgress, nullptr);
    EXPECT_EQ(stars.imgProgress->type, eng::Image::Type::Filled);
    EXPECT_EQ(stars.imgProgress->fillMethod, eng::Image::FillMethod::Horizontal);
    EXPECT_NE(stars.spriteStar_Normal, nullptr);
    EXPECT_NE(stars.spriteStar_Dark, nullptr);

    // The lock group is up from the start. Tests that aim taps at the display switch it off first.
    EXPECT_TRUE(gpm->lockGroup->activeSelf());
    // The controller's object was created on its own in SetUp; building the display moved it under
    // the canvas. The button hand's test depends on this, as it hangs the hand under the
    // controller.
    EXPECT_EQ(Of(gpm)->transform().parent(), &hud->transform());
}

TEST_F(PlayHud, EveryPictureIsFound) {
    for (eng::Image* img : hud->GetComponentsInChildren<eng::Image>(true)) {
        // A picture with no sprite is a fault only if it can be seen, so the alpha decides which
        // ones are checked.
        if (img->color->a == 0) continue;  // transparent hit areas and blockers
        EXPECT_NE(img->sprite, nullptr) << img->gameObject().Path();
    }
}

// Sibling order is drawing order here. An overlay above index 3 covers all three boosters, and a
// tutorial raises its own booster over the overlay by making it the last sibling, which works only
// while they share one parent. The booster then goes back to its fixed index.
TEST_F(PlayHud, BoostersAreChildrenOneToThreeBesideTheOverlays) {
    const eng::Transform* parent = gpm->btnUndo->transform().parent();
    EXPECT_EQ(gpm->btnUndo->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(gpm->btnSuggest->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(gpm->btnShuffle->transform().GetSiblingIndex(), 3);
    for (PVUIButton* b : {gpm->btnSuggest, gpm->btnShuffle})
        EXPECT_EQ(b->transform().parent(), parent);
    for (eng::GameObject* o : {gpm->tut1Obj, gpm->tut2Obj, gpm->tut3Obj, gpm->tut4Obj}) {
        EXPECT_EQ(o->transform().parent(), parent) << o->name();
        EXPECT_GT(o->transform().GetSiblingIndex(), 3) << o->name();
        EXPECT_FALSE(o->activeSelf()) << o->name();
    }
}

TEST_F(PlayHud, OverlaysLetTapsThroughToTheBoardAndTheRaisedButton) {
    Frames(60);  // the controller has revealed its buttons
    // Off, so that the hits measured from here on come from the overlays and buttons alone.
    gpm->lockGroup->SetActive(false);
    const eng::Vec2 centre{e.input.screenWidth / 2.f, e.input.screenHeight / 2.f};
    // The baseline: with the centre already taken before an overlay is up, a hit inside the loop
    // would say nothing about the overlay.
    ASSERT_EQ(e.pointers().HitTest(centre), nullptr);  // the board's area is free

    const struct {
        eng::GameObject* overlay;
        // Null for the first tutorial, which raises no button; its row then checks only the
        // board's centre.
        PVUIButton* button;
        int home;
    } tutorials[] = {
        {gpm->tut1Obj, nullptr, 0},
        {gpm->tut2Obj, gpm->btnUndo, 1},
        {gpm->tut3Obj, gpm->btnSuggest, 2},
        {gpm->tut4Obj, gpm->btnShuffle, 3},
    };
    for (const auto& t : tutorials) {
        // Raised before the overlay is switched on. As last sibling the button lies above the
        // overlay, and the hit test at its centre must find it.
        if (t.button) t.button->transform().SetAsLastSibling();
        t.overlay->SetActive(true);
        Frames(30);
        EXPECT_EQ(e.pointers().HitTest(centre), nullptr) << t.overlay->name();
        if (t.button) {
            EXPECT_EQ(e.pointers().HitTest(ScreenOf(t.button->gameObject())),
                      &t.button->gameObject())
                << t.overlay->name();
            // Puts the order back before the next row. With undo raised, suggest and shuffle slide
            // to 1 and 2; setting undo to 1 again pushes them back to 2 and 3. Left out, the later
            // rows would start from shifted indices.
            t.button->transform().SetSiblingIndex(t.home);
        }
        t.overlay->SetActive(false);
    }
    // Undo at 1 and shuffle at 3 after all the raising show that the restored indices add up to
    // the original order.
    EXPECT_EQ(gpm->btnUndo->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(gpm->btnShuffle->transform().GetSiblingIndex(), 3);
}

TEST_F(PlayHud, OverlaysFadeInWhenSwitchedOnOrShown) {
    for (eng::GameObject* o : {gpm->tut1Obj, gpm->tut4Obj}) {
        // The fade is read from the group's alpha, which covers the whole overlay, not from the
        // colour of a single picture.
        auto* group = o->GetComponent<eng::CanvasGroup>();
        ASSERT_NE(group, nullptr) << o->name();
        o->SetActive(true);  // what the controller does
        Frames(1);
        // One frame is about 0.017 s, so the fade has only begun. An overlay that popped up at
        // full strength would fail here.
        EXPECT_LT(group->alpha, 0.5f) << o->name();
        Frames(15);  // 0.25 s
        // 16 frames have passed since the overlay was switched on, about 0.27 s, just beyond the
        // 0.25 s of the fade.
        EXPECT_FLOAT_EQ(group->alpha, 1) << o->name();

        // Hidden and shown again through the view: it comes back to full alpha.
        o->GetComponent<PVUIView>()->HideView();
        Frames(20);
        // Hiding ends with the object switched off, not merely transparent, so it is out of the
        // way of taps. 20 frames, 0.33 s, leave time for the fade to end first.
        EXPECT_FALSE(o->activeSelf()) << o->name();
        o->GetComponent<PVUIView>()->ShowView();
        Frames(20);
        EXPECT_FLOAT_EQ(group->alpha, 1) << o->name();
        o->SetActive(false);
    }
}

TEST_F(PlayHud, LockLookShowsThePadlockAndHidesTheCount) {
    for (PVUIButton* b : {gpm->btnUndo, gpm->btnSuggest, gpm->btnShuffle}) {
        auto* locks = b->GetComponent<ButtonItemLockManager>();
        ASSERT_NE(locks, nullptr) << b->gameObject().name();
        ASSERT_NE(locks->addObj, nullptr);
        // Locking and then unlocking the same button shows that the lock parts follow the flag
        // both ways and are not just left as they were built.
        locks->ShowButtonItem_Lock(true);
        for (eng::GameObject* o : locks->listObj_Locks) EXPECT_TRUE(o->activeSelf()) << o->name();
        for (eng::GameObject* o : locks->listObj_Opens) EXPECT_FALSE(o->activeSelf()) << o->name();
        locks->ShowButtonItem_Lock(false);
        for (eng::GameObject* o : locks->listObj_Locks) EXPECT_FALSE(o->activeSelf()) << o->name();
    }
    // The count badge (holding the count and the "+") is an open part.
    auto* undoLocks = gpm->btnUndo->GetComponent<ButtonItemLockManager>();
    EXPECT_NE(
        std::find(undoLocks->listObj_Opens.begin(), undoLocks->listObj_Opens.end(), gpm->objUndoBG),
        undoLocks->listObj_Opens.end());
    // Both texts are children of the badge, so switching the badge off hides them too, without
    // entries of their own in the list.
    EXPECT_EQ(gpm->txtUndoCount->transform().parent(), &gpm->objUndoBG->transform());
    EXPECT_EQ(gpm->txtUndoAdd->transform().parent(), &gpm->objUndoBG->transform());
}

TEST_F(PlayHud, ALockedBoosterIsGreyedButTheLevelThatUnlocksItStaysReadable) {
    Frames(1);  // the controller's start hides the footer until its opening
    for (PVUIButton* b : {gpm->btnUndo, gpm->btnSuggest, gpm->btnShuffle}) {
        SCOPED_TRACE(b->gameObject().name());
        // Climbs from the button to the root, because a single inactive ancestor is enough to keep
        // the button inactive in the hierarchy.
        for (eng::Transform* t = &b->transform(); t; t = t->parent())
            t->gameObject().SetActive(true);  // shown, as the controller's opening does
        b->GetComponent<ButtonItemLockManager>()->ShowButtonItem_Lock(true);
        // Found by path under the button: the grey face, and the caption inside its plate.
        // Renaming either object breaks this lookup.
        eng::Transform* face = b->transform().Find("faceLock");
        eng::Transform* caption = b->transform().Find("unlockPlate/txtUnlock");
        ASSERT_TRUE(face && caption);
        // The colours are copied after the lock look is on and before the button is greyed, so
        // they are what each part must return to.
        const eng::Color faceColour = face->gameObject().GetComponent<eng::Image>()->color;
        const eng::Color plateColour =
            caption->parent()->gameObject().GetComponent<eng::Image>()->color;
        const eng::Color captionColour = caption->gameObject().GetComponent<eng::Text>()->color;

        // The reason is a function that is asked again, not a fixed text. The look follows on the
        // next tick, hence the single frame before the checks.
        ButtonLook::SetOffReason(b->gameObject(), [] { return std::string("Unlocks at level 9"); });
        Frames(1);
        ASSERT_TRUE(b->GetComponent<ButtonLook>()->IsGreyed());
        // One channel is enough to show that the face got darker, while the plate and the caption
        // must keep their exact colours.
        EXPECT_LT(face->gameObject().GetComponent<eng::Image>()->color->r, faceColour.r);
        EXPECT_EQ(caption->parent()->gameObject().GetComponent<eng::Image>()->color, plateColour);
        EXPECT_EQ(caption->gameObject().GetComponent<eng::Text>()->color, captionColour);

        // Live again, every part has its own colours back.
        b->GetComponent<ButtonLook>()->offReason = nullptr;
        Frames(1);
        EXPECT_EQ(face->gameObject().GetComponent<eng::Image>()->color, faceColour);
        EXPECT_EQ(caption->gameObject().GetComponent<eng::Text>()->color, captionColour);
    }
}

TEST_F(PlayHud, StarsStandOnTheFillAtTheirThresholds) {
    StarGroup& stars = *gpm->starGroup;
    // A default level configuration is used, and the thresholds below are the percentages that go
    // with it.
    stars.InitStarGroup(ConfigLevelGame{});
    const eng::Rect fill = stars.imgProgress->gameObject().rectTransform()->rect();
    // The left end of the fill, in the space the stars are placed in: the image's own position
    // plus its rect's left edge. With the image at 0 and a fill 400 wide around its middle, left
    // is -200 and the stars belong at -100, 0 and 100.
    const float left = stars.imgProgress->transform().localPosition().x + fill.xMin;
    const float thresholds[3] = {25, 50, 75};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(stars.listStars[i]->transform().localPosition().x,
                    left + fill.width * thresholds[i] / 100, 0.01)
            << i;
}

TEST_F(PlayHud, TileHandDrawsAboveTheTutorialTilesAndTaps) {
    eng::GameObject& board = e.CreateObject("board");
    // Placed in the world, under a plain board object rather than the canvas, so it is drawn by a
    // sprite renderer and its sorting layer decides what it covers.
    eng::GameObject& hand = e.Instantiate(kHandGuideTemplate, &board.transform());
    hand.transform().SetPosition({1.2f, -2.4f, 0});
    auto* picture = hand.GetComponentInChildren<eng::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sortingLayerName, "TutUI");
    // The name alone proves nothing about the order; the layer's index must also come after that
    // of the tutorial tiles.
    EXPECT_GT(eng::SortingLayerIndex("TutUI"), eng::SortingLayerIndex("Tut"));

    // Taken before the first tick, so it is the picture's position at rest.
    const eng::Vec3 rest = picture->transform().localPosition();
    Frames(15);
    const eng::Vec3 pressed = picture->transform().localPosition();
    // Only the child picture moves in the tap loop. The root stays where it was put, so a caller
    // can set its position once and the animation will not pull it off the tile.
    EXPECT_GT(std::abs(pressed.y - rest.y), 0.02f);        // the tap loop runs
    EXPECT_FLOAT_EQ(hand.transform().position().x, 1.2f);  // the root stays on the tile
    EXPECT_FLOAT_EQ(hand.transform().position().y, -2.4f);
}

TEST_F(PlayHud, ButtonHandUnderTheControllerIsDrawnByTheCanvasOverTheButton) {
    Frames(60);  // the controller has revealed its buttons
    gpm->lockGroup->SetActive(false);
    // The controller sits under the canvas, so a hand made as its child has that canvas above it
    // and is drawn by it.
    eng::GameObject& hand = e.Instantiate(kHandGuide2Template, &Of(gpm)->transform());
    // Taken after the opening has run, when the button has reached its place. Copied earlier, it
    // could be a position on the way in.
    hand.transform().SetPosition(gpm->btnSuggest->transform().position());
    EXPECT_EQ(hand.GetComponentInParent<eng::Canvas>(), hud->GetComponent<eng::Canvas>());
    // An Image, not a sprite renderer as in the other template: inside the canvas the picture must
    // take part in the canvas's own drawing order.
    ASSERT_NE(hand.GetComponentInChildren<eng::Image>(), nullptr);
    Frames(20);
    // The hand is drawn above the button, but taps still reach the button.
    EXPECT_EQ(e.pointers().HitTest(ScreenOf(gpm->btnSuggest->gameObject())),
              &gpm->btnSuggest->gameObject());
    // Read after 20 frames of animation: as with the tile hand, the root must not have moved away
    // from the button.
    const eng::Vec3 at = hand.transform().position();
    const eng::Vec3 button = gpm->btnSuggest->transform().position();
    EXPECT_FLOAT_EQ(at.x, button.x);
    EXPECT_FLOAT_EQ(at.y, button.y);
}

// On every screen shape the slot bar stands on the footer's top edge (the camera is fitted to
// the board's width, so canvas and world scale apart) and the instructions above the bar.
TEST(PlayHudFit, SlotBarStandsOnTheFooterOnEveryScreen) {
    // The usual 9:16, a wider 3:4 and a taller one. The first fits by itself; the other two make
    // the canvas and the camera scale differently.
    const struct { int w, h; } screens[] = {{540, 960}, {720, 960}, {540, 1170}};
    for (const auto& s : screens) {
        // A new store and a new engine for each shape, so nothing saved or laid out for one screen
        // carries over to the next.
        auto store = eng::PrefsStore::InMemory();
        Config::ResetRunTimeState();
        Config::Bind(store.get());
        {
            // Lives in an inner block so that it is gone before Config loses the store it is bound
            // to.
            eng::Engine e;
            e.input.screenWidth = s.w;
            e.input.screenHeight = s.h;
            GamePlayManager* gpm;
            eng::Camera* camera;
            {
                // Closed before the first tick, so the camera, the controller and the display are
                // all complete when they first run.
                eng::Engine::BuildScope scope(e);
                camera = &e.CreateObject("Main Camera").AddComponent<eng::Camera>();
                // The camera keeps a pixel size of its own beside the engine's screen size. Both
                // must agree, as the bar is measured through the camera and the footer through the
                // canvas.
                camera->pixelWidth = s.w;
                camera->pixelHeight = s.h;
                camera->gameObject().AddComponent<CameraFitWidth>().initialSize =
                    kPlayAreaHeight / 2;
                gpm = &e.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
                gpm->isTest = true;
                BuildPlayHud(e, *gpm);
            }
            // One tick lets the camera fit its width and the display fit itself to the camera;
            // before it the positions are not final.
            e.Tick(kFrame);
            auto* canvas = gpm->gameObject().GetComponentInParent<eng::Canvas>();
            const float k =
                gpm->gameObject().GetComponentInParent<PlayHudFit>()->CanvasUnitsPerWorldUnit();
            const std::string screen = std::to_string(s.w) + "x" + std::to_string(s.h);
            // The fit must have found a positive ratio between the two scales; otherwise the
            // positions below mean nothing.
            ASSERT_GT(k, 0) << screen;

            // Screen pixels (y down) of the bar's lower edge and of the footer's top edge.
            const eng::Vec3 anchor = gpm->slotBGTranform->position();
            // World y points up, so the lower edge is half a bar below the anchor; on the screen
            // the same edge has the larger y of the two.
            const float barBottom =
                camera->WorldToScreen({0, anchor.y - PlayHudFit::kSlotBarHeight / 2, 0}).y;
            const eng::Rect footer = gpm->bgFooter->rectTransform()->rect();
            const eng::Vec3 footerTop =
                gpm->bgFooter->transform().TransformPoint({0, footer.yMax(), 0});
            // The footer is a canvas node, so its edge reaches pixels through the canvas. Only in
            // pixels can it be compared with the bar.
            const float footerEdge = canvas->CanvasToScreen({0, footerTop.y}, s.w, s.h).y;
            EXPECT_LE(barBottom, footerEdge + 0.5f) << screen;  // not over the footer
            // Together the two bounds leave a narrow band: with the footer's edge at pixel 800,
            // the bar may end anywhere above 788 and up to 800.5.
            EXPECT_GT(barBottom, footerEdge - 12) << screen;    // but right on it

            // The instruction's lower edge is above the bar's top edge.
            const float barTop =
                camera->WorldToScreen({0, anchor.y + PlayHudFit::kSlotBarHeight / 2, 0}).y;
            // The overlay is still switched off, but its position can be measured all the same, so
            // no tutorial has to be started.
            auto* plate = gpm->tut3Obj->transform().Find("Instruction");
            ASSERT_NE(plate, nullptr);
            const eng::Rect r = plate->gameObject().rectTransform()->rect();
            const eng::Vec3 low = plate->TransformPoint({0, r.yMin, 0});
            // Smaller y is higher on the screen, so this keeps the whole plate clear of the bar.
            EXPECT_LT(canvas->CanvasToScreen({0, low.y}, s.w, s.h).y, barTop) << screen;
        }
        Config::Bind(nullptr);
        Config::ResetRunTimeState();
    }
}

// A canvas 1080 wide is 9:16 at a height of 1920. At 2000 it is 80 taller and the inset is 20, a
// quarter of that; at 2340 a quarter of the extra 420 would be 105, which the limit cuts to 64.
// The 1440 wide canvas would need 2560 to be 9:16, so it gets none.
TEST(PlayHudFit, TopBarMovesDownOnlyOnScreensTallerThanNineBySixteen) {
    const struct {
        eng::Vec2 canvas;
        float inset;
    } cases[] = {
        {{1080, 1920}, 0},   // 9:16
        {{1440, 1920}, 0},   // 3:4
        {{1080, 2000}, 20},  // a little taller
        {{1080, 2340}, 64},  // 9:19.5, at most 64
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PlayHudFit::TopInset(c.canvas), c.inset) << c.canvas.y;
}

TEST(BackgroundCover, ScalesToTheSmallestSizeThatLeavesNoEdge) {
    const struct {
        eng::Vec2 size, view;
        float scale;
    } cases[] = {
        {{9, 16}, {9, 16}, 1},            // the picture's own shape
        {{9, 16}, {9, 19.5f}, 1.21875f},  // a taller screen: fill the height
        {{9, 16}, {12, 16}, 1.33333f},    // a wider screen: fill the width
        {{9, 16}, {4.5f, 8}, 0.5f},       // a smaller view
    };
    // Compared with a tolerance because 1.33333 in the table is a rounded four thirds.
    for (const auto& c : cases)
        EXPECT_NEAR(BackgroundCover::CoverScale(c.size, c.view), c.scale, 1e-4)
            << c.view.x << "x" << c.view.y;
}

}  // namespace
