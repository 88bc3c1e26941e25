/*
 * Builds the level list popup and the template its grid cells are copied from. BuildLevelPopup
 * registers the template first, then gives the grid adapter the template's name, the content node,
 * the cell measures and the two scroll bar parts. The builders create nodes and store pointers to
 * them in ItemLevel and LevelPopup, which work on those parts afterwards. A part that is renamed
 * or moved here therefore still reaches its component through the stored pointer.
 */
#include "layout/LevelList.h"

#include <string>

#include "layout/Presets.h"
#include "layout/ShellParts.h"
#include "layout/UiParts.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/ScrollGrid.h"
#include "platform/UI.h"
#include "shell/BasicGridAdapter.h"
#include "shell/ItemLevel.h"
#include "shell/LevelPopup.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"

using namespace ui_parts;
using eng::Color;
using eng::Vec2;

namespace {

constexpr Vec2 kCell{200, 230};
constexpr float kViewportWidth = 920, kViewportHeight = 1100;

// The root has exactly the size the grid is told to use, kCell, and everything visible hangs under
// the stretched child, so the grid can place the root without touching the cell's own layout.
eng::GameObject& BuildLevelCell(eng::Engine& e, eng::Transform* parent) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& root = e.CreateUIObject(kLevelCellTemplate, parent);
    root.rectTransform()->sizeDelta = kCell;

    eng::GameObject& view = Stretch(e, "itemLevelView", root);
    auto& item = view.AddComponent<ItemLevel>();
    eng::GameObject& face = Node(e, "btnLevel", view, {0.5f, 1}, {0, -100}, {190, 190});
    item.imgFace = &AddImage(face, "Sprite/ui/button_blue", true);
    // The button components sit on this same object, so its image has to take the taps.
    item.imgFace->raycastTarget = true;
    // Keeps the blue sprite just loaded, so ItemLevel holds all three faces and can go back to the
    // plain one after showing another.
    item.spriteFace = item.imgFace->sprite;
    item.spriteFace_Current = eng::Resources::LoadSprite("Sprite/ui/button_orange");
    item.spriteFace_Placeholder = eng::Resources::LoadSprite("Sprite/ui/button_grey");
    face.AddComponent<eng::Button>();
    auto& button = face.AddComponent<PVUIButton>();
    auto& look = face.AddComponent<ButtonLook>();  // hover and press looks
    UIPresets::UsePunch(button);
    item.btnLevel = &button;
    item.txtLevel = &Label(e, "txtLevel", face, "1", 76, {0, 16}, {180, 110});
    // A locked cell's small number under the padlock stays white while the cell is greyed.
    look.KeepColour(item.txtLevel->gameObject());
    item.iconLock = &Picture(e, "iconLock", face, "Sprite/icons/lock", {0, 24}, {100, 100});
    item.spriteStar_On = eng::Resources::LoadSprite("Sprite/icons/star");
    item.spriteStar_Off = eng::Resources::LoadSprite("Sprite/icons/star_empty");
    // The x offsets come out as -56, 0 and 56, and the middle star hangs 8 units lower than its
    // neighbours, which gives a shallow arc. At 58 units wide the stars overlap by 2. They are
    // pushed from left to right, so listStars[0] is the leftmost.
    for (int i = 0; i < 3; ++i) {
        eng::Image& star =
            Picture(e, "star" + std::to_string(i + 1), face, "Sprite/icons/star_empty",
                    {(i - 1) * 56.f, i == 1 ? -62.f : -54.f}, {58, 58});
        item.listStars.push_back(&star);
    }
    return root;
}

}  // namespace

void RegisterLevelCellTemplate(eng::Engine& e) {
    if (!e.HasTemplate(kLevelCellTemplate)) e.RegisterTemplate(kLevelCellTemplate, BuildLevelCell);
}

LevelPopup& BuildLevelPopup(eng::Engine& e, eng::GameObject& parent) {
    RegisterLevelCellTemplate(e);
    const PopupFrame f = BuildPopupFrame(e, parent, "LevelPopup", "Levels", {1000, 1500});
    auto& popup = f.root->AddComponent<LevelPopup>();
    popup.popup = f.panel;

    // The total of stars, under the title.
    eng::GameObject& total = Node(e, "starTotal", *f.panel, {0.5f, 1}, {0, -190}, {380, 100});
    AddImage(total, "Sprite/ui/hud_plate", true);
    Picture(e, "icon", total, "Sprite/icons/star", {-130, 2}, {86, 86});
    popup.txtCounStar = &Label(e, "txtCounStar", total, "0/3000", 56, {30, 2}, {260, 90});
    // Digits of equal width keep the text from shifting sideways as the numbers change.
    popup.txtCounStar->tabularDigits = true;
    popup.txtCounStar->outlineColor = kDarkOutline;

    // The grid: a clipped viewport that takes the drags, its content and a scroll bar.
    eng::GameObject& well = Node(e, "well", *f.panel, {0.5f, 0}, {0, 60 + kViewportHeight / 2 + 10},
                                 {kViewportWidth + 40, kViewportHeight + 20});
    AddImage(well, "Sprite/ui/panel_inset", true);
    // The centre lies 60 + 550 + 10 = 620 above the panel's bottom edge, so the viewport spans 70
    // to 1170 and the well 60 to 1180, a rim of 10 at both ends. Moving it 10 to the left puts its
    // right edge at x = 440, which leaves room in the well for the scroll bar.
    eng::GameObject& viewport =
        Node(e, "Viewport", *f.panel, {0.5f, 0}, {-10, 60 + kViewportHeight / 2 + 10},
             {kViewportWidth - 20, kViewportHeight});
    viewport.AddComponent<eng::Image>().color = {1, 1, 1, 0};  // drags anywhere in the list
    viewport.AddComponent<eng::RectMask2D>();
    eng::GameObject& content = e.CreateUIObject("Content", &viewport.transform());
    auto& grid = viewport.AddComponent<BasicGridAdapter>();
    grid.Parameters.cellTemplate = kLevelCellTemplate;
    grid.Parameters.content = content.rectTransform();
    // Four cells and three gaps take 4 x 200 + 3 x 18 = 854 of the viewport's 900 units. A fifth
    // column would not fit. Rows repeat every 230 + 18 = 248 units, so a little over four are
    // visible at once.
    grid.Parameters.columns = 4;
    grid.Parameters.cellSize = kCell;
    grid.Parameters.spacing = {18, 18};

    // Centred at x = 456 and 16 wide, the track starts at 448, just clear of the viewport's right
    // edge at 440.
    eng::GameObject& track =
        Node(e, "scrollbar", *f.panel, {0.5f, 0},
             {kViewportWidth / 2 - 4, 60 + kViewportHeight / 2 + 10}, {16, kViewportHeight - 40});
    auto& trackImage = track.AddComponent<eng::Image>();
    trackImage.color = Color::Rgb(150, 110, 80, 90);
    // Neither track nor handle takes touches: the bar only shows the position, and the list is
    // moved by dragging the viewport.
    trackImage.raycastTarget = false;
    eng::GameObject& handle = Node(e, "handle", track, {0.5f, 1}, {0, 0}, {16, 200});
    auto& handleImage = handle.AddComponent<eng::Image>();
    handleImage.color = Color::Rgb(255, 150, 40);
    handleImage.raycastTarget = false;
    grid.Parameters.scrollbarTrack = track.rectTransform();
    grid.Parameters.scrollbarHandle = handle.rectTransform();
    popup.grid = &grid;

    popup.btnClose = &CloseButton(e, *f.panel);
    popup.lockGroup = &LockGroup(e, *f.root);
    return popup;
}
