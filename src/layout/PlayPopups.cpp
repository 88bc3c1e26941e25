/*
 * Builds the play screen's five popups in code, each on a canvas of its own, and leaves them
 * switched off with a pointer in the GamePlayManager. The builders follow one path: PopupRoot
 * makes the canvas and the dim, Panel and LongButton fill it, LockGroup goes on top, and the
 * finished objects are stored in the popup component's fields. The win and lose popups share
 * BuildActionPanel for their second panel; the two booster popups share BuildItemOffer. Creation
 * order matters throughout, because later siblings are drawn over earlier ones.
 */
#include "layout/PlayPopups.h"

#include <functional>
#include <string>

#include "layout/Presets.h"
#include "layout/UiParts.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "play/BuyItemPopup.h"
#include "play/FreeItemPopup.h"
#include "play/GamePlayManager.h"
#include "play/LosePopup2.h"
#include "play/PausePopup2.h"
#include "play/WinPopup2.h"
#include "progress/Config.h"
#include "ui/BackButton.h"
#include "ui/ButtonLook.h"
#include "ui/PVCanvasScaler.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/StackedPopup.h"

namespace {

using eng::Color;
using eng::Vec2;
using ui_parts::AddImage;
using ui_parts::Label;
using ui_parts::Node;
using ui_parts::Picture;
using ui_parts::PopIn;
using ui_parts::Stretch;

constexpr Vec2 kCentre{0.5f, 0.5f};
const Color kPanelText = Color::Rgb(120, 66, 30);

// A full-screen node that takes the taps it covers (its button does nothing).
eng::GameObject& Blocker(eng::Engine& e, const char* name, eng::GameObject& parent, Color color) {
    eng::GameObject& go = Stretch(e, name, parent);
    go.rectTransform()->sizeDelta = {8, 8};  // no seam at the screen's edges
    // The image is what takes the taps, even with an alpha of 0, which is how LockGroup uses it.
    go.AddComponent<eng::Image>().color = color;
    go.AddComponent<eng::Button>();
    return go;
}

// The popup's root: a canvas of its own, fitted to the screen, with the dim under everything.
eng::GameObject& PopupRoot(eng::Engine& e, const char* name) {
    eng::GameObject& root = e.CreateUIObject(name);
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = 100;
    root.AddComponent<PVCanvasScaler>();
    canvas.Fit(e.input.screenWidth, e.input.screenHeight);
    StackedPopup::AddTo(root);  // the top popup hides the ones under it
    // The dim has to be the first child: panels added later are then drawn over it and get their
    // taps first.
    Blocker(e, "dim", root, Color::Rgb(20, 10, 30, 170));
    return root;
}

// Cream panel with a title ribbon across its top edge; shown and hidden with the popup presets.
eng::GameObject& Panel(eng::Engine& e, const char* name, eng::GameObject& parent, Vec2 at,
                       Vec2 size, const std::string& title) {
    eng::GameObject& panel = Node(e, name, parent, kCentre, at, size);
    AddImage(panel, "Sprite/ui/panel", true);
    panel.AddComponent<eng::CanvasGroup>();
    UIPresets::UsePopupBehaviors(panel.AddComponent<PVUIView>());
    // The ribbon's centre sits 6 units below the panel's top edge, so with a height of 170 it
    // reaches 79 above the edge and 91 below it. Its width follows the panel: a panel 920 wide
    // gets a ribbon of 880 and a caption box of 620.
    eng::GameObject& ribbon = Node(e, "ribbon", panel, {0.5f, 1}, {0, -6}, {size.x - 40, 170});
    AddImage(ribbon, "Sprite/ui/ribbon", true);
    eng::Text& caption = Label(e, "txtTitle", ribbon, title, 68, {0, 14}, {size.x - 300, 100});
    caption.outlineColor = Color::Rgb(110, 20, 20);
    return panel;
}

// Text on the cream panel: brown, no outline.
eng::Text& PanelText(eng::Engine& e, const char* name, eng::GameObject& parent,
                     const std::string& text, float size, Vec2 at, Vec2 box) {
    // Label brings its own text look, so the colour and outline are replaced after it returns.
    eng::Text& t = Label(e, name, parent, text, size, at, box);
    t.color = kPanelText;
    t.outlineColor = Color::Rgb(0, 0, 0, 0);
    t.outlineWidth = 0;
    return t;
}

// What a caller may want to store or adjust after LongButton. The icon is null when the button was
// made with an empty icon name; the other two are set in every case. The pointers do not own
// anything, as the components belong to their game objects.
struct LongButtonParts {
    PVUIButton* button;
    eng::Text* label;
    eng::Image* icon;
};

// A wide button on its own popping view: a face, an optional icon on the left, and a label.
LongButtonParts LongButton(eng::Engine& e, const char* name, eng::GameObject& parent, Vec2 at,
                           Vec2 size, const char* face, const std::string& icon,
                           const std::string& label, float fontSize = 64) {
    eng::GameObject& go = Node(e, name, parent, kCentre, at, size);
    AddSlicedImage(go, face, size);
    go.AddComponent<eng::Button>();
    auto& button = go.AddComponent<PVUIButton>();
    go.AddComponent<ButtonLook>();  // hover and press looks
    UIPresets::UsePunch(button);
    PopIn(go);
    eng::Image* iconImage = nullptr;
    // The layout runs from the left edge: 40 units of margin, the icon, a gap of 20, the label,
    // then 40 units of margin. For a button of 620 by 170 the icon is 98.6 wide, so the label
    // starts at 158.6 and is 421.4 wide.
    const float iconSize = size.y * 0.58f;
    float textLeft = 40;
    if (!icon.empty()) {
        iconImage = &Picture(e, "icon", go, "Sprite/icons/" + icon,
                             {-size.x / 2 + 40 + iconSize / 2, 8}, {iconSize, iconSize});
        textLeft = 60 + iconSize;
    }
    // Without an icon both margins are 40, so the label is centred on the button: at a width of
    // 400 it is 320 wide and its centre is at -200 + 40 + 160 = 0.
    const float textWidth = size.x - textLeft - 40;
    eng::Text& text = Label(e, "txt", go, label, fontSize,
                            {-size.x / 2 + textLeft + textWidth / 2, 8}, {textWidth, size.y - 50});
    return {&button, &text, iconImage};
}

// The red round close button at a panel's top-right corner; Escape presses it.
PVUIButton& CloseButton(eng::Engine& e, eng::GameObject& panel, Vec2 panelSize) {
    // The offsets count from the panel's centre, so panelSize must be the size the panel was built
    // with. For 860 by 1000 the centre is at {390, 470}, and the 130 wide button sticks out 25
    // units at the side and 35 at the top.
    PVUIButton& close = ui_parts::RoundButton(e, "btnClose", panel, kCentre,
                                              {panelSize.x / 2 - 40, panelSize.y / 2 - 30},
                                              "circle_red", "close", 130);
    close.gameObject().AddComponent<BackButton>();
    return close;
}

// Makes Escape press a button that is already built; it must not be null. The lose popup uses it
// for one button on each of its two panels.
void MarkBack(PVUIButton* button) {
    button->gameObject().AddComponent<BackButton>();
}

// Call this after the panels have been added: as the last child it lies over them and takes their
// taps while it is active. It starts switched off, unlike the blocker of the same name in the
// head-up display.
eng::GameObject& LockGroup(eng::Engine& e, eng::GameObject& root) {
    eng::GameObject& lock = Blocker(e, "lockGroup", root, {0, 0, 0, 0});
    lock.SetActive(false);
    return lock;
}

// The panel both result popups end with: a line of text, the way on, and home (Escape).
struct ActionPanel {
    PVUIView* view;
    PVUIButton* first;
    PVUIButton* home;
};

// The caller names the first button, since objects here are named after the field they end up in
// (btnNextLevel or btnRestart). An empty firstIcon gives a button with a centred label and no
// picture.
ActionPanel BuildActionPanel(eng::Engine& e, eng::GameObject& root, const char* title,
                             const char* text, const char* firstName, const char* firstIcon,
                             const char* firstLabel) {
    constexpr Vec2 kAction{860, 760};
    eng::GameObject& action = Panel(e, "popupAction", root, {0, 0}, kAction, title);
    PanelText(e, "txtAction", action, text, 52, {0, 170}, {720, 80});
    PVUIButton* first = LongButton(e, firstName, action, {0, 0}, {620, 180}, "button_green",
                                   firstIcon, firstLabel, 72)
                            .button;
    PVUIButton* home =
        LongButton(e, "btnHome", action, {0, -200}, {440, 140}, "button_orange", "home", "Home")
            .button;
    MarkBack(home);
    // Panel puts a PVUIView on each object it returns, so this lookup finds one.
    return {action.GetComponent<PVUIView>(), first, home};
}

// ---- win ----------------------------------------------------------------------------------

// The x-reward bar: seven zones painted where the multiplier table puts them, and the marker,
// which rides the right edge of the slider's (invisible) fill.
eng::Slider& RewardBar(eng::Engine& e, eng::GameObject& parent, Vec2 at) {
    constexpr float kWidth = 760, kHeight = 96;
    eng::GameObject& bar = Node(e, "sliderReward", parent, kCentre, at, {kWidth, kHeight});
    AddImage(bar, "Sprite/ui/bar_bg", true);
    // from and to are fractions of the bar's inner length, 0 at the left end and 1 at the right; x
    // is the multiplier painted on the zone.
    struct Zone {
        float from, to;
        int x;
        Color color;
    };
    const Color x2 = Color::Rgb(90, 160, 235), x3 = Color::Rgb(100, 200, 90),
                x4 = Color::Rgb(255, 170, 40), x5 = Color::Rgb(235, 70, 80);
    // The zones mirror each other around 0.5, and each begins where the one before it ends. Change
    // these limits only together with the multiplier table, or the marker would stop on a colour
    // that does not match the reward.
    const Zone zones[] = {{0, 0.114f, 2, x2},   {0.114f, 0.24f, 3, x3}, {0.24f, 0.4f, 4, x4},
                          {0.4f, 0.6f, 5, x5},  {0.6f, 0.76f, 4, x4},   {0.76f, 0.886f, 3, x3},
                          {0.886f, 1.0f, 2, x2}};
    constexpr float kInset = 10;
    // 760 - 2 * 10 = 740 units. The slider's fill below is inset by the same amount, which is what
    // makes a slider value and a zone limit of the same number fall on the same spot.
    const float inner = kWidth - 2 * kInset;
    for (const Zone& z : zones) {
        // The x5 zone, 0.4 to 0.6, is 0.2 * 740 = 148 wide and centred at -370 + 0.5 * 740 = 0.
        // The node is made 4 units narrower to leave a gap between neighbours.
        const float w = (z.to - z.from) * inner;
        const float x = -inner / 2 + (z.from + z.to) / 2 * inner;
        // The name comes from the multiplier, so zone2, zone3 and zone4 each occur twice under the
        // bar and a search by name cannot tell the pair apart.
        eng::GameObject& seg =
            Node(e, "zone" + std::to_string(z.x), bar, kCentre, {x, 0}, {w - 4, kHeight - 22});
        AddImage(seg, "Sprite/ui/overlay").color = z.color;
        eng::Text& t = Label(e, "txt", seg, "x" + std::to_string(z.x), 44, {0, 2}, {w - 6, 70});
        t.outlineWidth = 3;
    }
    auto& slider = bar.AddComponent<eng::Slider>();
    // The fill has no image. It is there for the slider to resize, and it is created after the
    // zones so that the marker inside it is drawn over them.
    eng::GameObject& fill = e.CreateUIObject("fill", &bar.transform());
    fill.rectTransform()->StretchToParent();
    fill.rectTransform()->sizeDelta = {-2 * kInset, 0};
    slider.fillRect = fill.rectTransform();
    // Anchored to the middle of the fill's right edge, so the marker moves with the slider's value
    // and needs no code of its own.
    eng::GameObject& marker = Node(e, "marker", fill, {1, 0.5f}, {0, 0}, {22, kHeight + 40});
    AddImage(marker, "Sprite/ui/overlay").color = Color::Rgb(90, 45, 15);
    Picture(e, "line", marker, "Sprite/ui/overlay", {}, {10, kHeight + 28});
    // The star's centre is 136 / 2 + 18 = 86 above the bar's centre and its top is at 116. With
    // the bar at 50 in the win panel that makes 166, below the text line, whose box starts at 185.
    Picture(e, "pointer", marker, "Sprite/icons/star", {0, (kHeight + 40) / 2 + 18}, {60, 60});
    // Comes after fillRect is set, so the value has a fill to act on and the marker begins at the
    // left end.
    slider.SetValue(0);
    return slider;
}

void BuildWinPopup(eng::Engine& e, GamePlayManager& gpm) {
    eng::GameObject& root = PopupRoot(e, "WinPopup2");
    auto& win = root.AddComponent<WinPopup2>();

    constexpr Vec2 kReward{920, 1220};
    eng::GameObject& reward = Panel(e, "popupReward", root, {0, 40}, kReward, "Level Complete!");
    win.popupReward = reward.GetComponent<PVUIView>();
    // Left, middle, right; the middle star is higher and larger. The empty and the gold stars both
    // use these figures, so each gold star covers its empty one exactly.
    const Vec2 starAt[3] = {{-230, 330}, {0, 380}, {230, 330}};
    const float starSize[3] = {190, 240, 190};
    // A node of no size at the panel's centre, so positions inside it equal positions in the
    // panel. It must come before the gold stars, which would otherwise be hidden behind the empty
    // ones.
    eng::GameObject& bgStars = Node(e, "bgStars", reward, kCentre, {}, {0, 0});
    win.bgStars = &bgStars;
    for (int i = 0; i < 3; ++i)
        Picture(e, "starEmpty" + std::to_string(i + 1), bgStars, "Sprite/icons/star_empty",
                starAt[i], {starSize[i], starSize[i]});
    // The gold stars are children of the panel, not of bgStars, and each has its own popping view,
    // so they can appear one at a time. listStars runs from left to right.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& star = Picture(e, "star" + std::to_string(i + 1), reward,
                                        "Sprite/icons/star", starAt[i], {starSize[i], starSize[i]})
                                    .gameObject();
        PopIn(star);
        win.listStars.push_back(&star);
    }
    // The line sits clear above the bar's marker, which stands out above the bar.
    PanelText(e, "txtReward", reward, "Stop the arrow to multiply your coins!", 40, {0, 215},
              {760, 60});
    win.sliderReward = &RewardBar(e, reward, {0, 50});

    const LongButtonParts video = LongButton(e, "btnClaimxReward", reward, {0, -170}, {640, 180},
                                             "button_green", "video", "+0", 76);
    Picture(e, "coin", video.button->gameObject(), "Sprite/icons/coin", {230, 8}, {84, 84});
    // The coin picture shares the button's right side with the label, so the label box gives up 90
    // units, 45 at each end: on this 640 by 180 button it goes from 435.6 to 345.6 wide. The
    // height is handed back unchanged because sizeDelta is assigned as a pair.
    eng::RectTransform& labelBox = *video.label->gameObject().rectTransform();
    labelBox.sizeDelta = {labelBox.sizeDelta->x - 90, labelBox.sizeDelta->y};
    win.btnClaimxReward = video.button;
    win.txtClaimxRewardCoin = video.label;

    const LongButtonParts claim =
        LongButton(e, "btnClaim", reward, {0, -400}, {440, 140}, "button_blue", "coin", "+0", 60);
    win.btnClaim = claim.button;
    win.txtClaimCoin = claim.label;

    const ActionPanel action = BuildActionPanel(e, root, "Well Done!", "Ready for the next level?",
                                                "btnNextLevel", "", "Next Level");
    win.popupAction = action.view;
    win.btnNextLevel = action.first;
    win.btnHome = action.home;
    win.lockGroup = &LockGroup(e, root);
    root.SetActive(false);
    gpm.winPopup = &win;
}

// ---- lose ---------------------------------------------------------------------------------

void BuildLosePopup(eng::Engine& e, GamePlayManager& gpm) {
    // Two panels, as in the win popup: the offer to continue (video, coins or no thanks), then the
    // action panel with restart and home.
    eng::GameObject& root = PopupRoot(e, "LosePopup2");
    auto& lose = root.AddComponent<LosePopup2>();

    constexpr Vec2 kReward{920, 1160};
    eng::GameObject& reward = Panel(e, "popupReward", root, {0, 40}, kReward, "Out of Space!");
    lose.popupReward = reward.GetComponent<PVUIView>();
    eng::GameObject& inset = Node(e, "picture", reward, kCentre, {0, 320}, {260, 220});
    AddImage(inset, "Sprite/ui/panel_inset", true);
    Picture(e, "icon", inset, "Sprite/icons/shuffle", {0, 0}, {160, 160});
    // This field takes the game object, not the text component, so the line can be switched on or
    // off as a whole.
    lose.txtCleanAllBoxs =
        &PanelText(e, "txtCleanAllBoxs", reward,
                   "Keep playing: the tiles in the bar go back to the board and get shuffled.", 48,
                   {0, 120}, {760, 150})
             .gameObject();
    lose.btnContinue_Video = LongButton(e, "btnContinue_Video", reward, {0, -70}, {640, 170},
                                        "button_green", "video", "Free Revive", 64)
                                 .button;
    // The figure on the button is built from the Config constant, so a new price shows here
    // without an edit.
    const LongButtonParts coin =
        LongButton(e, "btnContinue_Coin", reward, {0, -260}, {640, 170}, "button_orange", "coin",
                   std::to_string(Config::PRICE_COIN_REVIVE) + "  Revive", 64);
    lose.btnContinue_Coin = coin.button;
    const LongButtonParts no = LongButton(e, "btnNoThanks", reward, {0, -450}, {400, 120},
                                          "button_grey", "", "No, thanks", 48);
    lose.btnNoThanks = no.button;
    // Escape declines the offer on this panel; on the action panel it presses home.
    MarkBack(lose.btnNoThanks);

    const ActionPanel action =
        BuildActionPanel(e, root, "Level Failed", "Don't give up! Try this level again.",
                         "btnRestart", "replay", "Try Again");
    lose.popupAction = action.view;
    lose.btnRestart = action.first;
    lose.btnHome = action.home;
    lose.lockGroup = &LockGroup(e, root);
    root.SetActive(false);
    gpm.losePopup = &lose;
}

// ---- pause --------------------------------------------------------------------------------

void BuildPausePopup(eng::Engine& e, GamePlayManager& gpm) {
    eng::GameObject& root = PopupRoot(e, "PausePopup2");
    auto& pause = root.AddComponent<PausePopup2>();

    constexpr Vec2 kPanel{860, 1000};
    eng::GameObject& panel = Panel(e, "popup", root, {0, 20}, kPanel, "Paused");
    pause.popup = panel.GetComponent<PVUIView>();
    // The three round buttons share a height and a size and differ in name, face, icon and x. The
    // lambda captures by reference, so it must not outlive this function.
    auto round = [&](const char* name, const char* face, const char* icon, float x) {
        return &ui_parts::RoundButton(e, name, panel, kCentre, {x, 210}, face, icon, 170);
    };
    pause.btnSound = round("btnSound", "circle_blue", "sound", -230);
    pause.btnMusic = round("btnMusic", "circle_green", "music", 0);
    pause.btnRate = round("btnRate", "circle_orange", "star", 230);
    // This relies on RoundButton naming its picture "icon". The popup keeps the image itself so
    // that the sprite can be swapped between the on and off versions loaded below.
    pause.iconSound =
        pause.btnSound->transform().Find("icon")->gameObject().GetComponent<eng::Image>();
    pause.iconMusic =
        pause.btnMusic->transform().Find("icon")->gameObject().GetComponent<eng::Image>();
    pause.soundOn = eng::Resources::LoadSprite("Sprite/icons/sound");
    pause.soundOff = eng::Resources::LoadSprite("Sprite/icons/sound_off");
    pause.musicOn = eng::Resources::LoadSprite("Sprite/icons/music");
    pause.musicOff = eng::Resources::LoadSprite("Sprite/icons/music_off");
    // The captions use the x of their buttons. A button's lower edge is at 210 - 85 = 125 and a
    // caption's box ends at 90 + 25 = 115, which leaves 10 units between them.
    PanelText(e, "txtSound", panel, "Sound", 38, {-230, 90}, {200, 50});
    PanelText(e, "txtMusic", panel, "Music", 38, {0, 90}, {200, 50});
    PanelText(e, "txtRate", panel, "Rate us", 38, {230, 90}, {200, 50});
    pause.btnRestart = LongButton(e, "btnRestart", panel, {0, -90}, {620, 170}, "button_green",
                                  "replay", "Restart", 68)
                           .button;
    pause.btnHome =
        LongButton(e, "btnHome", panel, {0, -290}, {620, 170}, "button_orange", "home", "Home", 68)
            .button;
    pause.btnClose = &CloseButton(e, panel, kPanel);
    pause.lockGroup = &LockGroup(e, root);
    root.SetActive(false);
    gpm.pausePopup = &pause;
}

// ---- boosters -----------------------------------------------------------------------------

// The shape both booster popups share; the action button is made by the caller.
void BuildItemOffer(eng::Engine& e, ItemOfferPopup& offer, eng::GameObject& root,
                    const std::string& title, const std::string& text,
                    const std::function<PVUIButton*(eng::GameObject& panel)>& action) {
    // The panel is created in here, so a caller cannot build its button beforehand. It passes a
    // function instead, which gets the finished panel and returns the button to store.
    constexpr Vec2 kPanel{820, 920};
    eng::GameObject& panel = Panel(e, "popup", root, {0, 20}, kPanel, title);
    offer.popup = &panel;
    eng::GameObject& inset = Node(e, "picture", panel, kCentre, {0, 150}, {300, 300});
    AddImage(inset, "Sprite/ui/panel_inset", true);
    offer.icon = &Picture(e, "icon", inset, "Sprite/icons/undo", {0, 0}, {128, 128});
    // Enlarged by scale, not by box size: 128 * 1.6 = 204.8 units, which still fits the 300 unit
    // inset.
    offer.icon->gameObject().transform().SetLocalScale({1.6f, 1.6f, 1});
    eng::GameObject& badge = Node(e, "countBadge", inset, kCentre, {110, -110}, {96, 96});
    AddImage(badge, "Sprite/ui/badge");
    offer.txtCount = &Label(e, "txtCount", badge, "1", 52, {0, 2}, {90, 90});
    PanelText(e, "txtOffer", panel, text, 46, {0, -70}, {700, 110});
    // All three booster pictures are loaded so that one popup can serve whichever booster is
    // offered; the undo picture above is just the starting one.
    offer.sprite_Undo = eng::Resources::LoadSprite("Sprite/icons/undo");
    offer.sprite_Suggest = eng::Resources::LoadSprite("Sprite/icons/hint");
    offer.sprite_Shuffle = eng::Resources::LoadSprite("Sprite/icons/shuffle");
    // Must run before LockGroup, so that the blocker also covers the caller's button.
    offer.btnWatchAds = action(panel);
    offer.btnClose = &CloseButton(e, panel, kPanel);
    offer.lockGroup = &LockGroup(e, root);
    root.SetActive(false);
}

void BuildBuyItemPopup(eng::Engine& e, GamePlayManager& gpm) {
    eng::GameObject& root = PopupRoot(e, "BuyItemPopup");
    auto& buy = root.AddComponent<BuyItemPopup>();
    // One string feeds both the sentence and the button, so the two prices cannot differ.
    const std::string price = std::to_string(Config::COIN_PRICE_ITEM);
    BuildItemOffer(e, buy, root, "Need a Booster?", "Buy one more for " + price + " coins.",
                   [&](eng::GameObject& panel) {
                       // The button keeps the name btnWatchAds because both booster popups store
                       // their action in that shared field, though this one shows a coin and a
                       // price.
                       return LongButton(e, "btnWatchAds", panel, {0, -270}, {560, 170},
                                         "button_green", "coin", price, 72)
                           .button;
                   });
    gpm.buyItemPopup = &buy;
}

void BuildFreeItemPopup(eng::Engine& e, GamePlayManager& gpm) {
    eng::GameObject& root = PopupRoot(e, "FreeItemPopup");
    auto& free = root.AddComponent<FreeItemPopup>();
    BuildItemOffer(e, free, root, "Free Booster!", "Watch a short video\nto get one for free.",
                   [&](eng::GameObject& panel) {
                       // Same place, size and name as the button of the buying popup; only the
                       // icon and the label differ.
                       return LongButton(e, "btnWatchAds", panel, {0, -270}, {560, 170},
                                         "button_green", "video", "Watch", 72)
                           .button;
                   });
    gpm.freeItemPopup = &free;
}

}  // namespace

// The scope lasts until the function returns, so all five popups are built inside it. Each builder
// sets one popup field of gpm and reads none of the others, so no builder needs another's result.
void BuildPlayPopups(eng::Engine& e, GamePlayManager& gpm) {
    eng::Engine::BuildScope scope(e);
    BuildBuyItemPopup(e, gpm);
    BuildFreeItemPopup(e, gpm);
    BuildPausePopup(e, gpm);
    BuildLosePopup(e, gpm);
    BuildWinPopup(e, gpm);
}
