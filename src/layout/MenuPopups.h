#pragma once
// The menu's own popups, built inactive under the menu's canvas: the settings (btnSound,
// btnMusic with icon_Sound / icon_Music, btnRate, btnClose), the rating popup (btnLike,
// btnClose) and the level list (see LevelList.h). Each has a dim, a panel "popup" that pops in
// and out, and a lockGroup while it closes.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class SettingPopup;
class RatePopup;

SettingPopup& BuildSettingPopup(eng::Engine& e, eng::GameObject& parent);
RatePopup& BuildRatePopup(eng::Engine& e, eng::GameObject& parent);
