#pragma once
// The play scene with a head-up display: every part the layout has not set on the controller is
// filled with a bare stand-in (buttons with their lock looks, count labels, overlays, three star
// pictures), so that the controller's rules can be watched without the real layout.
#include <string>

#include "../board/BoardScene.h"
#include "play/ButtonItemLockManager.h"
#include "play/BuyItemPopup.h"
#include "play/FreeItemPopup.h"
#include "play/LevelUnavailablePopup.h"
#include "play/LosePopup2.h"
#include "play/PausePopup2.h"
#include "play/StarGroup.h"
#include "play/WinPopup2.h"
#include "services/RatePopup.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

namespace playtest {

class PlayScene : public boardtest::BoardScene {
  protected:
    GamePlayManager& gpm() { return *GamePlayManager::instance; }

    // Whether the popup of that name (a built one or a stand-in) is open.
    bool IsOpen(const std::string& name) const {
        const eng::GameObject* go = engine.Find(name);
        return go && go->activeInHierarchy();
    }
    // A placeholder popup by name, null unless it is open.
    LevelUnavailablePopup* OpenPopup(const std::string& name) {
        for (LevelUnavailablePopup* p : engine.FindObjectsOfType<LevelUnavailablePopup>(true))
            if (p->gameObject().name() == name && p->IsOpen()) return p;
        return nullptr;
    }
    // Runs the handlers of a button's click.
    static void Click(PVUIButton* b) { b->OnPointerClickCallBack_Completed.Invoke(); }

    void OnSceneBuilt() override {
        GamePlayManager& g = gpm();
        eng::Transform& root = engine.CreateUIObject("TestHud").transform();
        root.gameObject().AddComponent<eng::Canvas>();
        // The overlays and the booster buttons share one parent, as in the layout.
        eng::Transform& footer = engine.CreateUIObject("footer", &root).transform();
        Fill(g.tut1Obj, "tut1Obj", footer, false);
        Fill(g.btnUndo, "btnUndo", footer, {-300, -800});
        Fill(g.btnSuggest, "btnSuggest", footer, {0, -800});
        Fill(g.btnShuffle, "btnShuffle", footer, {300, -800});
        Fill(g.tut2Obj, "tut2Obj", footer, false);
        Fill(g.tut3Obj, "tut3Obj", footer, false);
        Fill(g.tut4Obj, "tut4Obj", footer, false);
        Fill(g.btnPause, "btnPause", root, {-400, 850});
        Fill(g.btnWatchVideo, "btnWatchVideo", root, {400, 850});
        Fill(g.btnPigBank, "btnPigBank", root, {400, 700});
        Fill(g.bgFooter, "bgFooter", root, true);
        Fill(g.objUndoBG, "objUndoBG", root, false);
        Fill(g.objSuggestBG, "objSuggestBG", root, false);
        Fill(g.objShuffleBG, "objShuffleBG", root, false);
        Fill(g.txtUndoCount, "txtUndoCount", g.btnUndo->transform());
        Fill(g.txtUndoAdd, "txtUndoAdd", g.btnUndo->transform());
        Fill(g.txtSuggestCount, "txtSuggestCount", g.btnSuggest->transform());
        Fill(g.txtSuggestAdd, "txtSuggestAdd", g.btnSuggest->transform());
        Fill(g.txtShuffleCount, "txtShuffleCount", g.btnShuffle->transform());
        Fill(g.txtShuffleAdd, "txtShuffleAdd", g.btnShuffle->transform());
        for (PVUIButton* b : {g.btnUndo, g.btnSuggest, g.btnShuffle}) AddLockLook(*b);
        if (g.starGroup && g.starGroup->listStars.empty())
            for (int i = 0; i < 3; ++i) {
                eng::GameObject& star =
                    engine.CreateUIObject("star" + std::to_string(i), &g.starGroup->transform());
                g.starGroup->listStars.push_back(&star.AddComponent<eng::Image>());
            }
    }

  private:
    void Fill(PVUIButton*& field, const char* name, eng::Transform& parent, eng::Vec2 at) {
        if (field) return;
        eng::GameObject& go = engine.CreateUIObject(name, &parent);
        go.rectTransform()->SetAnchoredPosition(at);
        go.AddComponent<eng::Button>();
        field = &go.AddComponent<PVUIButton>();
    }
    void Fill(eng::GameObject*& field, const char* name, eng::Transform& parent, bool active) {
        if (field) return;
        field = &engine.CreateUIObject(name, &parent);
        field->SetActive(active);
    }
    void Fill(eng::Text*& field, const char* name, eng::Transform& parent) {
        if (!field) field = &engine.CreateUIObject(name, &parent).AddComponent<eng::Text>();
    }
    void AddLockLook(PVUIButton& b) {
        if (b.gameObject().GetComponent<ButtonItemLockManager>()) return;
        auto& look = b.gameObject().AddComponent<ButtonItemLockManager>();
        look.listObj_Locks.push_back(&engine.CreateUIObject("lock", &b.transform()));
        look.listObj_Opens.push_back(&engine.CreateUIObject("open", &b.transform()));
        look.addObj = &engine.CreateUIObject("add", &b.transform());
    }
};

}  // namespace playtest
