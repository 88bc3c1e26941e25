#pragma once
// The play screen's head-up display, built into the play scene beside the board. It sets these
// fields of the controller (each object is named after its field, so the driver and the tests
// find it by that name):
//   top bar     btnPause, txtLevel (caption plate; the controller writes "Level: N"),
//               btnWatchVideo (spin wheel), btnPigBank, starGroup (track, fill imgProgress,
//               listStars, spriteStar_Normal / spriteStar_Dark)
//   footer      bgFooter with btnUndo / btnSuggest / btnShuffle, each with txtXCount, txtXAdd
//   ("+"),
//               objXBG (the count badge holding both labels) and a ButtonItemLockManager: open
//               parts = face, icon, objXBG; lock parts = grey face, padlock, "Level N" label;
//               addObj = a green "+" badge
//   tutorials   tut1Obj … tut4Obj (dark mask + instruction, inactive; neither catches taps, so
//               the tiles and the raised button stay reachable)
//   lockGroup   full-screen transparent blocker, active at first
// Every button carries a PVUIButton with the punch and a PVUIView that pops it in (ItemPopIn);
// bgFooter slides in from below, starGroup and txtLevel pop in, the overlays fade in whenever
// they are switched on (SetActive or their PVUIView's ShowView) and fade out with HideView.
//
// Drawing and order: the HUD canvas sits on the "Move" layer, above the board and the slot row
// but below the tutorial layers ("Tut" tiles, the "TutUI" slot bar and tile hand), so an overlay
// dims everything except what a tutorial raises. The boosters are children 1, 2 and 3 of the
// same full-screen parent as the overlays (child 0 is bgFooter); SetAsLastSibling lifts one
// above the overlays, SetSiblingIndex(1/2/3) puts it back.
//
// The controller's own object is moved into this canvas (as its last-but-one child, under
// lockGroup), so the button hand "HandGuide2" created as its child is drawn by the canvas and
// placed by the button's world position. The slot anchor slotBGTranform stays a world object
// of the scene.
class GamePlayManager;
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

inline constexpr const char* kPlayHudCanvas = "HudCanvas";
// The full-screen parent of bgFooter, the boosters, the top bar and the overlays.
inline constexpr const char* kPlayHudParent = "PlayHud";

// Builds the HUD canvas for `gpm`, registers the hand templates, and returns the canvas object.
// Call inside the scene's build scope, after the controller's object exists.
eng::GameObject& BuildPlayHud(eng::Engine& engine, GamePlayManager& gpm);
