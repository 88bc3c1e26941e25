#include "layout/GameScenes.h"

#include "layout/PlaceholderPopup.h"
#include "layout/PlayScene.h"
#include "layout/PresetsDemo.h"
#include "layout/RewardShowcase.h"
#include "layout/TileTemplates.h"
#include "platform/Engine.h"

void RegisterGameScenes(eng::Engine& engine) {
    RegisterTileTemplates(engine);
    RegisterPlaceholderPopupTemplate(engine);
    if (!engine.HasScene("Play")) engine.RegisterScene("Play", BuildPlayScene);
    // A showcase of the popup, button and toast animations (`--scene PresetsDemo`).
    if (!engine.HasScene("PresetsDemo")) RegisterPresetsDemoScene(engine);
    // Each reward screen opened by itself (`--scene Showcase/SpinPopup`).
    RegisterRewardShowcaseScenes(engine);
}
