#include "layout/PlayHud.h"

#include <string>

#include "layout/FadeInOnEnable.h"
#include "layout/HandGuide.h"
#include "layout/PlayHudFit.h"
#include "layout/PlayScene.h"
#include "layout/Presets.h"
#include "layout/UiParts.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "play/ButtonItemLockManager.h"
#include "play/GamePlayManager.h"
#include "play/PlayAreaFit.h"
#include "play/StarGroup.h"
#include "progress/CoinGroup.h"
#include "rules/PlayArea.h"
#include "ui/ButtonLook.h"
#include "ui/PVCanvasScaler.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

namespace {

using eng::Color;
using eng::Vec2;

// Canvas units from the screen's bottom to the footer's top edge; the slot row sits on it.
constexpr float kFooterHeight = 212;

using ui_parts::AddImage;
using ui_parts::AddText;
using ui_parts::kDarkOutline;
using ui_parts::Label;
using ui_parts::Node;
using ui_parts::Picture;
using ui_parts::PopIn;
using ui_parts::RoundButton;
using ui_parts::Stretch;

eng::RectTransform& Rect(eng::GameObject& go) {
    return *go.rectTransform();
}

// ---- top bar -------------------------------------------------------------------------------

void BuildStarBar(eng::Engine& e, eng::GameObject& parent, GamePlayManager& gpm) {
    // The bar's inner length is 573 units centred on 0: StarGroup places the three stars on it
    // at their thresholds (25, 50, 75 of 100 by default).
    constexpr float kBar = 573, kBarHeight = 54;
    eng::GameObject& go = Node(e, "starGroup", parent, {0.5f, 1}, {0, -184}, {kBar, 128});
    go.transform().SetLocalScale({0.8f, 0.8f, 1});  // the stars keep their pictures' size
    auto& stars = go.AddComponent<StarGroup>();
    PopIn(go);
    eng::Image& plate = AddImage(Node(e, "plate", go, {0.5f, 0.5f}, {0, 0}, {kBar + 110, 96}),
                                 "Sprite/ui/hud_plate", true);
    plate.color = Color::Rgb(255, 255, 255, 215);
    plate.raycastTarget = true;  // a tap on the bar never reaches a tile behind it
    AddImage(Node(e, "track", go, {0.5f, 0.5f}, {}, {kBar + 24, kBarHeight + 10}),
             "Sprite/ui/bar_bg", true);
    eng::Image& fill = Picture(e, "imgProgress", go, "Sprite/ui/bar_fill", {}, {kBar, kBarHeight});
    fill.type = eng::Image::Type::Filled;
    fill.fillMethod = eng::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.fillAmount = 1;
    stars.imgProgress = &fill;
    stars.spriteStar_Normal = eng::Resources::LoadSprite("Sprite/icons/star");
    stars.spriteStar_Dark = eng::Resources::LoadSprite("Sprite/icons/star_empty");
    // Native size: a lost star is resized to its picture's size.
    const float defaults[3] = {25, 50, 75};
    for (int i = 0; i < 3; ++i) {
        eng::Image& star = Picture(e, "star" + std::to_string(i + 1), go, "Sprite/icons/star",
                                   {defaults[i] / 100 * kBar - kBar / 2, 0}, {128, 128});
        star.sprite = stars.spriteStar_Normal;
        stars.listStars.push_back(&star);
    }
    gpm.starGroup = &stars;
}

eng::GameObject& BuildTopBar(eng::Engine& e, eng::GameObject& parent, GamePlayManager& gpm) {
    eng::GameObject& bar = e.CreateUIObject("TopBar", &parent.transform());
    auto& rt = Rect(bar);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 260};

    constexpr float kRow = -80, kSide = 96, kButton = 128;
    gpm.btnPause =
        &RoundButton(e, "btnPause", bar, {0, 1}, {kSide, kRow}, "circle_blue", "pause", kButton);

    eng::GameObject& level = Node(e, "txtLevel", bar, {0.5f, 1}, {0, kRow + 4}, {380, 100});
    AddImage(level, "Sprite/ui/hud_plate", true).raycastTarget = true;
    gpm.txtLevel = &AddText(level, "Level: 1", 56, kDarkOutline, 4);
    PopIn(level);

    gpm.btnPigBank = &RoundButton(e, "btnPigBank", bar, {1, 1}, {-kSide, kRow}, "circle_orange",
                                  "piggy", kButton);
    // The spin wheel, paid for with a video: the wheel with a small video badge, on the upper
    // corner as the spin countdown runs along the lower edge.
    PVUIButton& video = RoundButton(e, "btnWatchVideo", bar, {1, 1}, {-kSide - 150, kRow},
                                    "circle_green", "wheel", kButton);
    eng::Image& videoBadge =
        Picture(e, "badgeVideo", video.gameObject(), "Sprite/ui/badge", {46, 40}, {64, 64});
    Picture(e, "icon", videoBadge.gameObject(), "Sprite/icons/video", {0, 1}, {44, 44});
    gpm.btnWatchVideo = &video;

    BuildStarBar(e, bar, gpm);

    // The coin balance, under the pause button.
    eng::GameObject& coins = Node(e, "coinGroup", bar, {0, 1}, {140, -184}, {230, 80});
    AddImage(coins, "Sprite/ui/hud_plate", true).raycastTarget = true;
    Picture(e, "icon", coins, "Sprite/icons/coin", {-82, 1}, {70, 70});
    auto& group = coins.AddComponent<CoinGroup>();
    group.txtCoin = &Label(e, "txtCoin", coins, "0", 46, {26, 1}, {160, 70});
    group.txtCoin->tabularDigits = true;
    group.txtCoin->outlineColor = kDarkOutline;
    group.txtCoin->outlineWidth = 4;
    return bar;
}

// ---- footer --------------------------------------------------------------------------------

struct BoosterParts {
    PVUIButton* button;
    eng::Text* count;
    eng::Text* add;
    eng::GameObject* background;
};

BoosterParts Booster(eng::Engine& e, eng::GameObject& parent, const std::string& name,
                     const std::string& icon, const char* face, float x, int unlockLevel) {
    constexpr float kSize = 156;
    const Vec2 box{kSize, kSize * 1.07f};
    eng::GameObject& go = Node(e, "btn" + name, parent, {0.5f, 0}, {x, kFooterHeight / 2}, box);
    go.AddComponent<eng::Image>().color = {1, 1, 1, 0};  // catches the taps, also when locked
    go.AddComponent<eng::Button>();
    auto& button = go.AddComponent<PVUIButton>();
    auto& look = go.AddComponent<ButtonLook>();  // hover and press looks
    UIPresets::UsePunch(button);
    PopIn(go);
    auto& locks = go.AddComponent<ButtonItemLockManager>();

    eng::GameObject& open = Picture(e, "face", go, face, {}, box).gameObject();
    eng::GameObject& iconObj =
        Picture(e, "icon", go, "Sprite/icons/" + icon, {0, 8}, {96, 96}).gameObject();

    eng::GameObject& lockFace = Picture(e, "faceLock", go, face, {}, box).gameObject();
    lockFace.GetComponent<eng::Image>()->color = Color::Rgb(175, 165, 160);
    eng::GameObject& padlock =
        Picture(e, "iconLock", go, "Sprite/icons/lock", {0, 16}, {84, 84}).gameObject();
    // The level that unlocks it, on a dark plate across the lower edge: it is the reason the
    // button is off, so it keeps its colours while the rest is greyed.
    eng::GameObject& unlock =
        AddImage(Node(e, "unlockPlate", go, {0.5f, 0.5f}, {0, -58}, {150, 46}),
                 "Sprite/ui/hud_plate", true)
            .gameObject();
    eng::Text& unlockText = Label(e, "txtUnlock", unlock, "Level " + std::to_string(unlockLevel),
                                  32, {0, 1}, {140, 42});
    unlockText.outlineWidth = 3;
    look.KeepColour(unlock);
    look.KeepColour(unlockText.gameObject());

    // The count badge: the count, or "+" when none is left (the controller switches them).
    eng::GameObject& badge =
        AddImage(Node(e, "obj" + name + "BG", go, {0.5f, 0.5f}, {56, 54}, {70, 70}),
                 "Sprite/ui/badge")
            .gameObject();
    eng::Text& count = Label(e, "txt" + name + "Count", badge, "0", 40, {0, 2}, {70, 70});
    count.outlineWidth = 3;
    eng::Text& add = Label(e, "txt" + name + "Add", badge, "+", 50, {0, 3}, {70, 70});
    add.outlineWidth = 3;
    add.gameObject().SetActive(false);

    eng::GameObject& addBadge = Node(e, "addObj", go, {0.5f, 0.5f}, {56, 54}, {70, 70});
    AddImage(addBadge, "Sprite/ui/circle_green");
    Picture(e, "plus", addBadge, "Sprite/icons/plus", {0, 3}, {48, 48});

    locks.listObj_Opens = {&open, &iconObj, &badge};
    locks.listObj_Locks = {&lockFace, &padlock, &unlock};
    locks.addObj = &addBadge;
    for (eng::GameObject* o : locks.listObj_Locks) o->SetActive(false);
    addBadge.SetActive(false);
    return {&button, &count, &add, &badge};
}

void BuildFooter(eng::Engine& e, eng::GameObject& parent, GamePlayManager& gpm) {
    // Child 0: the plate. It reaches past the screen's sides and bottom so only its top edge and
    // rounded corners show.
    eng::GameObject& footer = e.CreateUIObject("bgFooter", &parent.transform());
    auto& rt = Rect(footer);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 0};
    rt.pivot = {0.5f, 0};
    rt.sizeDelta = {60, kFooterHeight + 80};
    rt.SetAnchoredPosition({0, -80});
    eng::Image& panel = AddImage(footer, "Sprite/ui/panel", true);
    panel.color = Color::Rgb(255, 236, 205);
    panel.raycastTarget = true;  // between the boosters a tap stops at the bar
    UIPresets::UseBehaviors(footer.AddComponent<PVUIView>(), UIPresets::PanelInFromBottom(),
                            nullptr);
    gpm.bgFooter = &footer;

    // Children 1, 2, 3: the boosters, where the tutorials expect them.
    constexpr float kGap = 250;
    const BoosterParts undo =
        Booster(e, parent, "Undo", "undo", "Sprite/ui/circle_orange", -kGap, 2);
    const BoosterParts hint = Booster(e, parent, "Suggest", "hint", "Sprite/ui/circle_blue", 0, 3);
    const BoosterParts shuffle =
        Booster(e, parent, "Shuffle", "shuffle", "Sprite/ui/circle_green", kGap, 4);
    gpm.btnUndo = undo.button;
    gpm.txtUndoCount = undo.count;
    gpm.txtUndoAdd = undo.add;
    gpm.objUndoBG = undo.background;
    gpm.btnSuggest = hint.button;
    gpm.txtSuggestCount = hint.count;
    gpm.txtSuggestAdd = hint.add;
    gpm.objSuggestBG = hint.background;
    gpm.btnShuffle = shuffle.button;
    gpm.txtShuffleCount = shuffle.count;
    gpm.txtShuffleAdd = shuffle.add;
    gpm.objShuffleBG = shuffle.background;
}

// ---- tutorials -----------------------------------------------------------------------------

eng::GameObject& Overlay(eng::Engine& e, eng::GameObject& parent, const std::string& name,
                         const std::string& instruction) {
    eng::GameObject& go = Stretch(e, name, parent);
    go.AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
    UIPresets::UseBehaviors(go.AddComponent<PVUIView>(), UIPresets::FadeIn(), UIPresets::FadeOut());
    go.AddComponent<FadeInOnEnable>();  // also when the controller only switches it on
    eng::GameObject& mask = Stretch(e, "mask", go);
    Rect(mask).sizeDelta = {8, 8};  // no seam at the screen's edges
    AddImage(mask, "Sprite/ui/dim").color = Color::Rgb(20, 12, 30, 185);

    // Placed above the slot bar by PlayHudFit.
    eng::GameObject& plate = Node(e, "Instruction", go, {0.5f, 0}, {0, 480}, {940, 150});
    Rect(plate).pivot = {0.5f, 0};
    AddImage(plate, "Sprite/ui/ribbon", true);
    eng::Text& text = Label(e, "txtInstruction", plate, instruction, 42, {0, 10}, {800, 120});
    text.outlineColor = Color::Rgb(110, 20, 20);
    go.SetActive(false);
    return go;
}

void BuildOverlays(eng::Engine& e, eng::GameObject& parent, GamePlayManager& gpm) {
    gpm.tut1Obj = &Overlay(e, parent, "tut1Obj", "Tap the tiles to move them to the bar!");
    gpm.tut2Obj = &Overlay(e, parent, "tut2Obj", "Use Undo to take back your last move!");
    gpm.tut3Obj = &Overlay(e, parent, "tut3Obj", "Use the Hint to find a match!");
    gpm.tut4Obj = &Overlay(e, parent, "tut4Obj", "Use Shuffle to mix the tiles!");
}

}  // namespace

eng::GameObject& BuildPlayHud(eng::Engine& e, GamePlayManager& gpm) {
    eng::Engine::BuildScope scope(e);
    RegisterHandGuideTemplates(e);

    eng::GameObject& canvasObject = e.CreateUIObject(kPlayHudCanvas);
    auto& canvas = canvasObject.AddComponent<eng::Canvas>();
    canvas.sortingLayerName = "Move";
    canvasObject.AddComponent<PVCanvasScaler>();
    canvas.Fit(e.input.screenWidth, e.input.screenHeight);

    eng::GameObject& play = Stretch(e, kPlayHudParent, canvasObject);
    BuildFooter(e, play, gpm);  // children 0 … 3
    eng::GameObject& topBar = BuildTopBar(e, play, gpm);
    BuildOverlays(e, play, gpm);
    eng::GameObject& footerTop =
        Node(e, "FooterTop", play, {0.5f, 0}, {0, rules::PlayScreenLayout{}.footerTop}, {0, 0});

    gpm.transform().SetParent(&canvasObject.transform(), false);

    // Blocks every tap until the board has landed. Its button (which does nothing) makes the
    // blocker itself the target of the taps it takes, not the canvas above it.
    eng::GameObject& lock = Stretch(e, "lockGroup", canvasObject);
    lock.AddComponent<eng::Image>().color = {0, 0, 0, 0};
    lock.AddComponent<eng::Button>();
    gpm.lockGroup = &lock;

    // The slot row's anchor, a world object kept on the footer's top edge.
    eng::GameObject& anchor = e.CreateObject("slotBGTranform");
    anchor.transform().SetLocalPosition({0, kSlotAnchorY, 0});
    gpm.slotBGTranform = &anchor.transform();
    canvasObject.AddComponent<PlayAreaFit>();  // the board between the top bar and the row
    auto& fit = canvasObject.AddComponent<PlayHudFit>();
    fit.canvas = &canvas;
    fit.camera = eng::Camera::Main(e);
    fit.slotAnchor = &anchor.transform();
    fit.footerTop = footerTop.rectTransform();
    fit.topBar = topBar.rectTransform();
    for (eng::GameObject* tut : {gpm.tut1Obj, gpm.tut2Obj, gpm.tut3Obj, gpm.tut4Obj})
        fit.instructions.push_back(
            tut->transform().Find("Instruction")->gameObject().rectTransform());
    return canvasObject;
}
