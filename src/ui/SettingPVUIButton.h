#pragma once
// The one global flag that lets PVUIButton clicks through. A click with BlockAllButtonClicks
// clears it for the length of its animation.
class SettingPVUIButton {
  public:
    SettingPVUIButton() = delete;
    static bool isClickAvaiable;  // true at start
};
