/*
 * Turns a level file into the objects the game plays on. The overload taking a level number loads
 * the file and passes it to the overload taking a LevelFile, which does all the building. That one
 * creates the root with its GameLevelManager, then a cell grid and a tile container for each
 * floor, then the slot row, and records each part in the manager as it goes.
 */
#include "layout/LevelObject.h"

#include "board/CellGridLayer.h"
#include "board/GameLevelManager.h"
#include "board/ItemData.h"
#include "board/ItemTileSlot.h"
#include "board/LevelFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"

eng::GameObject* BuildLevelObject(eng::Engine& engine, int level, LevelLoad* refusal) {
    LevelLoad load = LoadLevelFile(level);
    if (!load) {
        eng::Log::Report(load.error);
        // The move comes after the report because it may leave load.error empty.
        if (refusal) *refusal = std::move(load);
        return nullptr;
    }
    return &BuildLevelObject(engine, *load.level);
}

eng::GameObject& BuildLevelObject(eng::Engine& e, const LevelFile& file, eng::Transform* parent) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& root = e.CreateObject("LevelGame", parent);
    // Position and scale on the root carry over to the floors and the slot row alike. The z scale
    // stays 1, so small depth offsets keep their size.
    root.transform().SetLocalPosition({file.position.x, file.position.y, 0});
    root.transform().SetLocalScale({file.scale, file.scale, 1});
    auto& gm = root.AddComponent<GameLevelManager>();
    gm.configLevelGame = file.config;
    for (Config::ITEM_TYPE item : file.items)
        gm.listItemDataOnMaps.push_back(ItemData::Asset(item));

    gm.tileMapGroup = &e.CreateObject("tileMapGroup", &root.transform());
    // Each pass appends once to both lists, so listTileMaps[f] and listFloors[f] belong to the
    // same floor. The containers are siblings of tileMapGroup, not children, so hiding the grids
    // does not hide the tiles.
    for (size_t f = 0; f < file.floors.size(); ++f) {
        const LevelFloor& floor = file.floors[f];
        eng::GameObject& layer =
            e.CreateObject("TileMap" + std::to_string(f), &gm.tileMapGroup->transform());
        auto& grid = layer.AddComponent<CellGridLayer>();
        grid.SetCells(floor.cells);
        gm.listTileMaps.push_back(&grid);

        eng::GameObject& container = e.CreateObject("Floor" + std::to_string(f), &root.transform());
        container.transform().SetLocalPosition({floor.position.x, floor.position.y, 0});
        gm.listFloors.push_back(&container.transform());
    }

    eng::GameObject& slotGroup = e.CreateObject("slotGroup", &root.transform());
    eng::GameObject& slotBG = e.CreateObject("slotBG", &slotGroup.transform());
    auto& bar = slotBG.AddComponent<eng::SpriteRenderer>();
    bar.sprite = eng::Resources::LoadSprite("Sprite/ui/slot_bar");
    bar.size = {9.0f, 1.7f};
    bar.sortingLayerName = "Default";
    // The positions come from ItemTileSlot::SlotX, so a change to the slot spacing moves the drawn
    // places too. The slight z offset and sorting order 1 put them in front of the bar.
    for (int i = 0; i < 7; ++i) {  // the seven empty places drawn on the bar
        eng::GameObject& place = e.CreateObject("place" + std::to_string(i), &slotBG.transform());
        place.transform().SetLocalPosition({ItemTileSlot::SlotX(i), 0.05f, -0.01f});
        auto& r = place.AddComponent<eng::SpriteRenderer>();
        r.sprite = eng::Resources::LoadSprite("Sprite/ui/slot");
        r.size = {1.14f, 1.235f};
        r.sortingOrder = 1;
    }
    gm.slotBG = &slotBG;
    gm.slotParentTranform =
        &e.CreateObject("slotParentTranform", &slotGroup.transform()).transform();
    return root;
}
