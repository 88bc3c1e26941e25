#pragma once
// The board controller of one level: reads the floors' cells, deals the items, creates the
// tiles and flies the floors in, runs the slot row (placement, arrival, triples, win and loss),
// undo and shuffle, and the first tutorial's tile steps. One per level object; `instance` is
// the current one.
//
// Read by the driver's snapshot: the board's tiles through BoardTiles() (board order: floors
// bottom first, each in child order) and the row through listItemSlots (left to right).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/ConfigLevelGame.h"
#include "board/ItemTileData.h"
#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Singleton.h"
#include "progress/Config.h"

class CellGridLayer;
class ItemData;
class ItemTile;
class ItemTileSlot;

class GameLevelManager : public eng::Singleton<GameLevelManager> {
  public:
    // Tiles grouped by item, groups in the order their item was first met.
    using ItemTileGroups = std::vector<std::pair<Config::ITEM_TYPE, std::vector<ItemTile*>>>;

    // Set by the level object (from the level file) before its first frame.
    ConfigLevelGame configLevelGame;
    std::vector<const ItemData*> listItemDataOnMaps;
    std::string itemTilePrefab = "ItemTile";
    eng::GameObject* tileMapGroup = nullptr;
    std::vector<CellGridLayer*> listTileMaps;
    std::vector<eng::Transform*> listFloors;
    std::vector<ItemTileData> listItemTileDatas;
    eng::GameObject* slotBG = nullptr;
    eng::Vec3 posSlotBG;
    int32_t indexMoveBoardStart = -1;
    std::string itemTileSlotPrefab = "ItemTileSlot";
    std::vector<ItemTileSlot*> listItemSlots;
    eng::Transform* slotParentTranform = nullptr;
    int32_t countWinVoice = 0;
    std::vector<ItemTileSlot*> listCheckUndo_ItemTileSlots;
    std::vector<ItemTile*> listShuffle_ItemTiles;
    std::vector<ItemTile*> listItemTile_Tutorials;
    eng::GameObject* handGuild = nullptr;
    // The hint's scratch: the board in board order, its touchable tiles and all its tiles by item
    // (both grouped walking the board backwards).
    std::vector<ItemTile*> listSuggest_ItemTiles;
    ItemTileGroups dicItemTiles;
    ItemTileGroups dicItemTiles_ALL;

    // ---- reading and generation ----
    void ReadDataTileMap();
    void InitSlotPosition(eng::Vec3 pos);
    void InitListMoveType();
    void GenerateItemData();
    void FloorGenerateItemTileDatas();

    // ---- the row ----
    bool IsItemTileMoveToSlot() const;
    void AddItemSlot(ItemTile* tile);
    int FindIndexAddItemTileSlot(const ItemTile* tile) const;
    void SetMoveItemSlot_Finished(ItemTile* tile);
    std::vector<ItemTileSlot*> FindMatch3_ItemTile_Slots(const ItemTile* tile) const;
    int CountItemTileSlot_Have_ItemData(const ItemData* itemData) const;
    bool CheckGameFinished() const;
    bool CheckGameOver() const;
    // The row holds seven tiles and every one of them has landed.
    bool IsRowFullyLanded() const;
    // The result is settled and only waits to be shown: the board is empty, or the row is full
    // of landed tiles with no triple.
    bool IsResultDue() const;
    void SetGameWin();
    void SetGameOver();
    void Revive();

    // ---- undo and shuffle ----
    bool CheckUndoAvaiable() const { return !listCheckUndo_ItemTileSlots.empty(); }
    void SetUndo();
    void SetUndoAll();
    void SetShuffle();

    // ---- hint ----
    // Plays the chosen tiles and spends a hint when the choice finds any (and the row has room).
    void SetSuggest();
    // Whether a hint would find tiles; moves nothing.
    bool CheckSuggestAvaiable();
    void Split_ListSuggest_ItemTiles();
    std::vector<ItemTile*> AI_Suggest();

    // ---- first tutorial ----
    void ShowTut1_HandGuild();
    void SetNextTut1(ItemTile* itemTile);

    // Tiles on the board in board order.
    std::vector<ItemTile*> BoardTiles() const;
    // The level being played (the play screen's), 0 without one.
    static int PlayingLevel();

  protected:
    void Start() override;

  private:
    int32_t countRevive_ = 0;  // loss checks started before a revive are stale after it
    eng::Co ShowSlotBG();
    eng::Co PlaySound_MoveBoardStart(int floorIndex);
    eng::Co SetStartLevelGaME();
    eng::Co SetListItemSlot_ResetPosition_Now();
    eng::Co SetListItemSlot_ResetPosition();
    eng::Co CheckGameWin();
    eng::Co CheckGameOver_IEnumerator();
    eng::Co Revive_IEnumerator();
    eng::Co SetSuggest_IEnumerator(std::vector<ItemTile*> tiles);
    // Fills the hint's scratch from the board and runs the choice.
    std::vector<ItemTile*> GatherSuggest();
    void ResetSlotPositions();
    // Sends the most recent arrival back to its floor (animated or at once); true if one was.
    bool UndoLast(bool animated);
};
