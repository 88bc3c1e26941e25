#include "layout/GameScenes.h"

#include "layout/LevelUnavailablePopup.h"
#include "layout/MenuScene.h"
#include "layout/PlayScene.h"
#include "layout/PresetsDemo.h"
#include "layout/RewardShowcase.h"
#include "layout/StartScenes.h"
#include "layout/TileTemplates.h"
#include "platform/Engine.h"

void RegisterGameScenes(eng::Engine& engine) {
    RegisterTileTemplates(engine);
    RegisterLevelUnavailablePopupTemplate(engine);
    // The scenes of the game in the order they follow each other.
    if (!engine.HasScene(kStartScene)) engine.RegisterScene(kStartScene, BuildStartScene);
    if (!engine.HasScene("LoadScene")) engine.RegisterScene("LoadScene", BuildLoadScene);
    if (!engine.HasScene("Menu")) engine.RegisterScene("Menu", BuildMenuScene);
    if (!engine.HasScene("Play")) engine.RegisterScene("Play", BuildPlayScene);
    // A showcase of the popup, button and toast animations (`--scene PresetsDemo`).
    if (!engine.HasScene("PresetsDemo")) RegisterPresetsDemoScene(engine);
    // Each reward screen opened by itself (`--scene Showcase/SpinPopup`).
    RegisterRewardShowcaseScenes(engine);
}
