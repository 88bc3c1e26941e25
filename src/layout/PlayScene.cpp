#include "layout/PlayScene.h"

#include "layout/LevelObject.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "play/GamePlayManager.h"
#include "play/StarGroup.h"

namespace {

eng::RectTransform& Rect(eng::GameObject& go) {
    return *go.rectTransform();
}

void BuildCanvas(eng::Engine& e, GamePlayManager& gpm) {
    eng::GameObject& canvasObject = e.CreateUIObject("Canvas");
    canvasObject.AddComponent<eng::Canvas>();
    eng::Transform& canvas = canvasObject.transform();

    eng::GameObject& caption = e.CreateUIObject("txtLevel", &canvas);
    Rect(caption).anchorMin = Rect(caption).anchorMax = {0.5f, 1};
    Rect(caption).sizeDelta = {600, 90};
    Rect(caption).SetAnchoredPosition({0, -110});
    auto& txtLevel = caption.AddComponent<eng::Text>();
    txtLevel.fontSize = 60;
    gpm.txtLevel = &txtLevel;

    // Blocks every tap until the board has landed.
    eng::GameObject& lock = e.CreateUIObject("lockGroup", &canvas);
    Rect(lock).StretchToParent();
    lock.AddComponent<eng::Image>().color = {0, 0, 0, 0};
    gpm.lockGroup = &lock;
}

}  // namespace

void BuildPlayScene(eng::Engine& e) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& cameraObject = e.CreateObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<eng::Camera>();
    camera.orthographicSize = kPlayAreaHeight / 2;

    eng::GameObject& background = e.CreateObject("bgPlay");
    background.transform().SetLocalPosition({0, 0, 900});
    auto& bg = background.AddComponent<eng::SpriteRenderer>();
    bg.sprite = eng::Resources::LoadSprite("Sprite/ui/bg_play");
    bg.size = {kPlayAreaHeight * 9 / 16, kPlayAreaHeight};
    bg.sortingOrder = -100;

    eng::GameObject& anchor = e.CreateObject("slotBGTranform");
    anchor.transform().SetLocalPosition({0, kSlotAnchorY, 0});

    eng::GameObject& controller = e.CreateObject("GamePlayManager");
    auto& gpm = controller.AddComponent<GamePlayManager>();
    gpm.slotBGTranform = &anchor.transform();
    gpm.levelLoader = [](eng::Engine& engine, int level) {
        return BuildLevelObject(engine, level);
    };

    eng::GameObject& stars = e.CreateObject("starGroup", &controller.transform());
    gpm.starGroup = &stars.AddComponent<StarGroup>();

    BuildCanvas(e, gpm);
}
