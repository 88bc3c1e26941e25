#pragma once
// The reward screens' layouts: the reward popup, the spin wheel, the star chest, the piggy
// bank and the starter pack, and the reward and wheel item templates ("RewardItem_Coin" ...,
// "SpinItem_Coin" ...). Every popup is its own canvas above the screen and starts inactive;
// objects are named after the fields they fill, so the driver finds them by those names.
// Call inside a scene's build scope.
class RewardPopup;
class SpinPopup;
class ChestPopup;
class PiggyBankPopup;
class StartPackPopup;
class SpinButtonManager;
class StarChestButton;
class PVUIButton;
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

void RegisterRewardTemplates(eng::Engine& engine);
RewardPopup& BuildRewardPopup(eng::Engine& engine);
SpinPopup& BuildSpinPopup(eng::Engine& engine);
ChestPopup& BuildChestPopup(eng::Engine& engine);
PiggyBankPopup& BuildPiggyBankPopup(eng::Engine& engine);
StartPackPopup& BuildStartPackPopup(eng::Engine& engine);
// The star chest's count and progress bar on a chest button, and its StarChestButton.
StarChestButton& AddStarChestProgress(eng::Engine& engine, PVUIButton& button);
// The countdown under a spin button's icon and its manager (`icon` is the wheel picture).
SpinButtonManager& AddSpinButtonCountdown(eng::Engine& engine, PVUIButton& button,
                                          eng::GameObject& icon);
