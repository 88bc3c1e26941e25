/*
 * Opens a chosen popup through a throwaway component that looks at the game state every frame,
 * acts once play has begun and then destroys its own object.
 */
#include "DevPopup.h"

#include "platform/Engine.h"
#include "play/GamePlayManager.h"
#include "progress/Config.h"

namespace {

// Each name here needs its own branch in Update; without one it would pass IsDevPopup and open
// nothing.
constexpr const char* kPopups[] = {"win", "lose", "pause", "buy", "free"};

class DevPopupOpener : public eng::Component {
  public:
    std::string popup;

  protected:
    void Update() override {
        GamePlayManager* gpm = GamePlayManager::instance;
        if (!gpm || Config::gameState != Config::GAME_STATE::PLAYING) return;
        if (popup == "win") gpm->SetGameWin();
        if (popup == "lose") gpm->SetGameLose();
        if (popup == "pause") gpm->TouchPause();
        if (popup == "buy") gpm->OpenBuyItemPopup(Config::ITEMHELP_TYPE::UNDO);
        if (popup == "free") gpm->OpenFreeItemPopup(Config::ITEMHELP_TYPE::SUGGEST);
        // Removing the object keeps the popup from being opened again on the next frame.
        engine().Destroy(gameObject());
    }
};

}  // namespace

bool IsDevPopup(const std::string& name) {
    for (const char* p : kPopups)
        if (name == p) return true;
    return false;
}

void OpenDevPopupWhenPlaying(eng::Engine& engine, const std::string& name) {
    eng::GameObject& go = engine.CreateObject("DevPopupOpener");
    go.AddComponent<DevPopupOpener>().popup = name;
}
