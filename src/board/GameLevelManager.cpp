/*
 * Runs one board from its cell grids to a win or a loss. Start reads the cells, deals items,
 * creates the tiles and, after a delay, reports the start to the listener. A tile that leaves its
 * floor gets a slot in the row through AddItemSlot; when it lands, SetMoveItemSlot_Finished
 * removes a triple or starts the loss check. The row is kept twice, in display order and in
 * arrival order, and adding, matching and undoing must update both lists. Undo, shuffle, revive
 * and hints work on the same row and on the tiles still parented to the floors.
 */
#include "board/GameLevelManager.h"

#include <algorithm>

#include "board/BoardGeneration.h"
#include "board/BoardListener.h"
#include "board/BoardSound.h"
#include "board/CellGridLayer.h"
#include "board/ItemData.h"
#include "board/ItemTile.h"
#include "board/ItemTileSlot.h"
#include "board/MatchFeedback.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Tween.h"
#include "rules/BoardRules.h"
#include "rules/HintChoice.h"

using eng::LogLine;

// Level 0 stands for a board without a listener, so the extra cells of level 1 are not added
// there.
int GameLevelManager::PlayingLevel() {
    return BoardListener::current ? BoardListener::current->PlayingLevel() : 0;
}

namespace {
// The bar and the places drawn on it change layer together.
void SetSlotBarLayer(eng::GameObject* slotBG, const char* layer) {
    if (!slotBG) return;
    for (eng::SpriteRenderer* r : slotBG->GetComponentsInChildren<eng::SpriteRenderer>(true))
        r->sortingLayerName = layer;
}
}  // namespace

void GameLevelManager::Start() {
    if (slotBG) slotBG->SetActive(false);
    if (Config::CheckTutorial_1()) SetSlotBarLayer(slotBG, "TutUI");
    // The entry edges are drawn before the next call, because that call runs on through dealing
    // and creates the tiles.
    InitListMoveType();
    ReadDataTileMap();
    StartCoroutine(ShowSlotBG());
}

// ---- reading and generation -------------------------------------------------------------------

void GameLevelManager::ReadDataTileMap() {
    std::vector<const CellGridLayer*> layers(listTileMaps.begin(), listTileMaps.end());
    listItemTileDatas = ReadLayerCells(layers);
    if (BoardListener::current && BoardListener::current->IsPlayTest()) {
        const int height = MeasureLevelHeight(layers);
        LogLine("heightheightheightheight", height);
        // In a play test, a board of nine or more rows drops its scale to 1 and moves down half a
        // unit, and the slot bar is placed again to follow.
        if (height >= 9) {
            transform().SetLocalScale(eng::Vec3::One());
            transform().SetLocalPosition({0, -0.5f, 0});
            InitSlotPosition({posSlotBG.x, posSlotBG.y, 0});
        }
    }
    // The drawn grids are switched off once the cells and the height have been read from them.
    if (tileMapGroup) tileMapGroup->SetActive(false);
    GenerateItemData();
}

void GameLevelManager::InitSlotPosition(eng::Vec3 pos) {
    posSlotBG = pos;
    LogLine("InitSlotPosition: ", pos.x, ", ", pos.y, ", ", pos.z);
    if (!slotBG || !slotBG->transform().parent()) return;
    eng::Transform& group = *slotBG->transform().parent();
    // Moves the bar's parent and not the bar itself, whose local y belongs to the slide in
    // ShowSlotBG. Just y is taken from pos; x and z are set to 0.
    group.SetPosition({0, pos.y, 0});
    const eng::Vec3 p = group.position();
    LogLine("InitSlotPosition parent: ", p.x, ", ", p.y, ", ", p.z);
}

void GameLevelManager::InitListMoveType() {
    Config::listStartMoveType = MakeStartMoveTypes(static_cast<int>(listFloors.size()));
}

void GameLevelManager::GenerateItemData() {
    const int n = static_cast<int>(listItemTileDatas.size());
    LogLine("GenerateItemDataGenerateItemData:", n);
    // Items are dealt in threes, so another count could not be cleared. Returning here creates no
    // tiles and schedules no start report.
    if (n % 3 != 0) {
        LogLine("Số phần tử phải là x3: ", n);
        return;
    }
    const int bagSize = DealTriples(listItemTileDatas, ShuffleItems(listItemDataOnMaps));
    LogLine("1111111111111111111:", bagSize);
    LogLine("222222222222:", 0);
    // Added after the deal, so these three keep their common item, and placed at the end of the
    // list, where FloorGenerateItemTileDatas looks for them. Three more cells keep the total a
    // multiple of three.
    if (PlayingLevel() == 1) {
        AppendTutorialCells(listItemTileDatas, listItemDataOnMaps);
        listItemTile_Tutorials.clear();
    }
    FloorGenerateItemTileDatas();
}

void GameLevelManager::FloorGenerateItemTileDatas() {
    eng::Log::Write("FloorGenerateItemTileDatasFloorGenerateItemTileDatas");
    const int n = static_cast<int>(listItemTileDatas.size());
    const bool tutorial = Config::CheckTutorial_1();
    for (int i = 0; i < n; ++i) {
        const ItemTileData& cell = listItemTileDatas[static_cast<size_t>(i)];
        eng::GameObject& go =
            engine().Instantiate(itemTilePrefab, listFloors[static_cast<size_t>(cell.floorIndex)]);
        auto* tile = go.GetComponent<ItemTile>();
        tile->InitTile(i, cell.indexOnMap, cell.floorIndex, cell.posTile, cell.itemData);
        go.SetName(std::to_string(i));
        // Started once per tile; the index test inside the coroutine keeps it to one sound per
        // floor.
        StartCoroutine(PlaySound_MoveBoardStart(cell.floorIndex));
        // The tutorial tiles are the last three: with 33 cells they are 30, 31 and 32.
        if (tutorial && i >= n - 3) {
            listItemTile_Tutorials.push_back(tile);
            tile->SetItemTileTut();
        }
    }
    StartCoroutine(SetStartLevelGaME());
}

eng::Co GameLevelManager::ShowSlotBG() {
    if (!slotBG) co_return;
    eng::Transform& t = slotBG->transform();
    const eng::Vec3 p = t.localPosition();
    // Put at -5 while still hidden, so that the bar slides up to 0 from there when it appears half
    // a second later.
    t.SetLocalPosition({p.x, -5, p.z});
    co_await eng::WaitForSeconds(0.5f);
    slotBG->SetActive(true);
    engine().tweens().LocalMoveY(t, 0, 0.5f).SetEase(eng::Ease::OutQuart);
}

eng::Co GameLevelManager::PlaySound_MoveBoardStart(int floorIndex) {
    // Floor 0 sounds after 0.18 s and floor 2 after 0.58 s.
    co_await eng::WaitForSeconds(0.2f * static_cast<float>(floorIndex) + 0.18f);
    // The first coroutine to wake for a floor raises the index, so the others of that floor find
    // it equal and stay silent.
    if (floorIndex > indexMoveBoardStart) {
        eng::Log::Write(
            "PlaySound_MoveBoardStartPlaySound_MoveBoardStartPlaySound_MoveBoardStartPlaySound_"
            "MoveBoardStart");
        indexMoveBoardStart = floorIndex;
        BoardSound(&SoundManager::PlaySound_ShowBoard);
    }
}

eng::Co GameLevelManager::SetStartLevelGaME() {
    // Grows with the number of floors: five give 0.2 + 1.05 = 1.25 s.
    co_await eng::WaitForSeconds(0.04f * static_cast<float>(listFloors.size()) + 1.05f);
    if (BoardListener::current) BoardListener::current->SetStartPlayingGame();
}

// ---- the row ----------------------------------------------------------------------------------

namespace {
// Needs a tile with item data in every slot of the row; an emptied slot has to leave the list
// before this runs.
std::vector<Config::ITEM_TYPE> RowTypes(const std::vector<ItemTileSlot*>& row) {
    std::vector<Config::ITEM_TYPE> out;
    out.reserve(row.size());
    for (const ItemTileSlot* s : row) out.push_back(s->itemTile->itemData->itemType);
    return out;
}
}  // namespace

// Tiles still flying count too, because AddItemSlot takes their place in the row when they set
// off.
bool GameLevelManager::IsItemTileMoveToSlot() const {
    return static_cast<int>(listItemSlots.size()) < rules::kRowCapacity;
}

int GameLevelManager::FindIndexAddItemTileSlot(const ItemTile* tile) const {
    return rules::InsertionIndex(RowTypes(listItemSlots), tile->itemData->itemType);
}

// Takes a place for the tile at once and lets it fly there afterwards. A full row gives it no
// slot, so callers that move a tile should ask IsItemTileMoveToSlot first.
void GameLevelManager::AddItemSlot(ItemTile* tile) {
    if (IsItemTileMoveToSlot()) {
        const int i = FindIndexAddItemTileSlot(tile);
        eng::GameObject& go = engine().Instantiate(itemTileSlotPrefab, slotParentTranform);
        go.transform().SetLocalPosition({ItemTileSlot::SlotX(i), 0, 0});
        auto* slot = go.GetComponent<ItemTileSlot>();
        tile->transform().SetParent(&go.transform(), true);
        slot->SetItemTile(tile);
        tile->SetMoveToSlot(i);
        // This list keeps the order of arrival, which undo follows backwards; listItemSlots keeps
        // the order on screen.
        listCheckUndo_ItemTileSlots.push_back(slot);
        // Inserting shifts the later slots by one index, but their objects stay at the old x until
        // the coroutine below repositions them.
        listItemSlots.insert(listItemSlots.begin() + i, slot);
        StartCoroutine(SetListItemSlot_ResetPosition_Now());
    }
    if (Config::CheckTutorial_2() && BoardListener::current) BoardListener::current->ShowTut2();
}

// A slot's place is its index in the list, so this has to follow an insertion or removal to close
// or open the gap on screen.
void GameLevelManager::ResetSlotPositions() {
    for (size_t i = 0; i < listItemSlots.size(); ++i)
        listItemSlots[i]->ResetPosSlot(static_cast<int>(i));
}

eng::Co GameLevelManager::SetListItemSlot_ResetPosition_Now() {
    co_await eng::WaitForSeconds(0.01f);
    ResetSlotPositions();
}

// The longer wait follows a match: the three slots have already left the list, but their
// neighbours close up 0.3 s later.
eng::Co GameLevelManager::SetListItemSlot_ResetPosition() {
    co_await eng::WaitForSeconds(0.3f);
    ResetSlotPositions();
}

std::vector<ItemTileSlot*> GameLevelManager::FindMatch3_ItemTile_Slots(const ItemTile* tile) const {
    std::vector<ItemTileSlot*> out;
    for (int i : rules::FindTriple(RowTypes(listItemSlots), tile->itemData->itemType))
        out.push_back(listItemSlots[static_cast<size_t>(i)]);
    return out;
}

// Compares the item data pointer, whereas the match search compares itemType.
int GameLevelManager::CountItemTileSlot_Have_ItemData(const ItemData* itemData) const {
    int n = 0;
    for (const ItemTileSlot* s : listItemSlots) n += s->itemTile->itemData == itemData ? 1 : 0;
    return n;
}

// Settles what a landed tile causes. A triple is removed and ends the method early, so the warning
// voices and the loss check are reached only when nothing matched.
void GameLevelManager::SetMoveItemSlot_Finished(ItemTile* tile) {
    const std::vector<ItemTileSlot*> triple = FindMatch3_ItemTile_Slots(tile);
    if (triple.size() == 3) {
        // Counting from 0, praise sounds on matches 1, 4 and 7. Range leaves out its upper end, so
        // the voice is 1 or 2.
        if (countWinVoice % 3 == 0) {
            countWinVoice = 0;
            BoardSound(&SoundManager::PlaySound_Voice, eng::Random::Range(1, 3));
        }
        ++countWinVoice;
        MatchFeedback::Triple(triple[1]->transform().position(), tile->itemData->itemType);
        for (ItemTileSlot* slot : triple) {
            // Both lists drop the slot before it plays its match, so the room is free at once and
            // undo cannot bring back a scored tile.
            std::erase(listItemSlots, slot);
            std::erase(listCheckUndo_ItemTileSlots, slot);
            slot->SetItemSlot_Match3();
        }
        StartCoroutine(SetListItemSlot_ResetPosition());
        StartCoroutine(CheckGameWin());
        BoardSound(&SoundManager::PlaySound_FreeBlock);
        if (BoardListener::current) BoardListener::current->SetAddScore();
        Config::AddPiggyBank_Coin();
        return;
    }
    // Warns at exactly four or six places taken, flying tiles included, with voice 3, 4 or 5.
    if (listItemSlots.size() == 4 || listItemSlots.size() == 6)
        BoardSound(&SoundManager::PlaySound_Voice, eng::Random::Range(3, 6));
    // A full row sounds at once, also while a tile that completes a triple is still flying. Only
    // the arrival that leaves the row full of landed tiles starts the loss check: an earlier
    // arrival's check would count the places of tiles still flying and call the loss with the
    // last tile in the air.
    if (!IsItemTileMoveToSlot()) BoardSound(&SoundManager::PlaySound_NoMoreMove);
    if (IsRowFullyLanded()) StartCoroutine(CheckGameOver_IEnumerator());
}

bool GameLevelManager::IsRowFullyLanded() const {
    if (IsItemTileMoveToSlot()) return false;
    return std::all_of(listItemSlots.begin(), listItemSlots.end(), [](const ItemTileSlot* s) {
        return s->itemTile && s->itemTile->itemTileState == Config::ITEMTILE_STATE::SLOT;
    });
}

bool GameLevelManager::IsResultDue() const {
    // Tells that the outcome is already settled on the board, even while the delayed checks below
    // are still waiting to report it.
    return CheckGameFinished() || (IsRowFullyLanded() && CheckGameOver());
}

bool GameLevelManager::CheckGameFinished() const {
    // A tile that sets off for the row is reparented to its slot, so it stops counting here at
    // once. Tiles lying in the row do not hold the result back.
    return std::all_of(listFloors.begin(), listFloors.end(),
                       [](const eng::Transform* f) { return f->childCount() == 0; });
}

bool GameLevelManager::CheckGameOver() const {
    std::vector<const ItemData*> row;
    for (const ItemTileSlot* s : listItemSlots) row.push_back(s->itemTile->itemData);
    return rules::IsGameOver(row);
}

eng::Co GameLevelManager::CheckGameWin() {
    // Judged once, before the wait, so the clearing sound and the win report half a second later
    // go together.
    const bool finished = CheckGameFinished();
    if (finished) BoardSound(&SoundManager::PlaySound_Clear);
    co_await eng::WaitForSeconds(0.5f);
    if (finished) SetGameWin();
}

eng::Co GameLevelManager::CheckGameOver_IEnumerator() {
    const int32_t revivesBefore = countRevive_;
    co_await eng::WaitForSeconds(1.0f);
    // A revive since this check began empties the row (0.1 s after it): the check is stale, and
    // judging the row meanwhile would take the loss a second time.
    if (revivesBefore == countRevive_ && CheckGameOver()) SetGameOver();
}

void GameLevelManager::SetGameWin() {
    eng::Log::Write("GAME WIN");
    if (BoardListener::current) BoardListener::current->SetGameWin();
}

void GameLevelManager::SetGameOver() {
    eng::Log::Write("GAME OVER");
    if (BoardListener::current) BoardListener::current->SetGameLose();
}

void GameLevelManager::Revive() {
    // Raised at once and not inside the coroutine, so that a loss check waking during its first
    // 0.1 s already sees the change.
    ++countRevive_;
    StartCoroutine(Revive_IEnumerator());
}

eng::Co GameLevelManager::Revive_IEnumerator() {
    co_await eng::WaitForSeconds(0.1f);
    // The row goes back to the floors first, because SetShuffle gathers the floors' tiles alone
    // and would otherwise leave these out.
    SetUndoAll();
    co_await eng::WaitForSeconds(0.1f);
    SetShuffle();
}

// ---- undo and shuffle -------------------------------------------------------------------------

bool GameLevelManager::UndoLast(bool animated) {
    if (listCheckUndo_ItemTileSlots.empty()) return false;
    // The latest arrival, which need not be the rightmost slot, since tiles are inserted among
    // others in the row.
    ItemTileSlot* slot = listCheckUndo_ItemTileSlots.back();
    ItemTile* tile = slot->itemTile;
    // The tile goes back under its own floor before the slot object that held it is destroyed
    // below. From here on BoardTiles and the win check count it again.
    tile->transform().SetParent(listFloors[static_cast<size_t>(tile->floorIndex)], true);
    if (animated)
        tile->SetItemTile_Undo();
    else
        tile->SetItemTile_Undo_Now();
    listCheckUndo_ItemTileSlots.pop_back();
    std::erase(listItemSlots, slot);
    slot->itemTile = nullptr;
    engine().Destroy(slot->gameObject());
    return true;
}

void GameLevelManager::SetUndo() {
    // The other slots are repositioned only if a tile really went back; an empty row needs
    // nothing.
    if (UndoLast(true)) StartCoroutine(SetListItemSlot_ResetPosition_Now());
}

void GameLevelManager::SetUndoAll() {
    // The count is taken up front because UndoLast shortens the list. Both lists hold the same
    // slots, so the row ends empty and needs no repositioning.
    for (size_t n = listCheckUndo_ItemTileSlots.size(); n > 0; --n) UndoLast(false);
}

// Lists tiles floor by floor in child order and passes over children that are not tiles. Tiles in
// the row are not included.
std::vector<ItemTile*> GameLevelManager::BoardTiles() const {
    std::vector<ItemTile*> out;
    for (const eng::Transform* floor : listFloors)
        for (const eng::Transform* child : floor->children())
            if (auto* t = child->gameObject().GetComponent<ItemTile>()) out.push_back(t);
    return out;
}

// Redistributes the items among the tiles on the floors while the tiles keep their places. Each
// item is drawn once, so the number of each kind stays the same and triples can still be
// completed.
void GameLevelManager::SetShuffle() {
    listShuffle_ItemTiles = BoardTiles();
    std::vector<ItemTile*> copy = listShuffle_ItemTiles;
    std::vector<const ItemData*> items;
    for (size_t k = 0; k < listShuffle_ItemTiles.size(); ++k) {
        const int r = eng::Random::Range(0, static_cast<int>(copy.size()));
        items.push_back(copy[static_cast<size_t>(r)]->itemData);
        copy.erase(copy.begin() + r);
    }
    // Applied after all draws are done, since the loop above still reads the tiles' present items.
    for (size_t i = 0; i < listShuffle_ItemTiles.size(); ++i)
        listShuffle_ItemTiles[i]->SetItemTile_Shuffle(items[i]);
}

// ---- hint ---------------------------------------------------------------------------------------

namespace {
// Finds the group by linear search and adds an empty one if there is none, so groups stand in
// order of first appearance. Use the reference before the next call, which may add a group.
std::vector<ItemTile*>& GroupOf(GameLevelManager::ItemTileGroups& groups, Config::ITEM_TYPE item) {
    for (auto& [type, tiles] : groups)
        if (type == item) return tiles;
    return groups.emplace_back(item, std::vector<ItemTile*>{}).second;
}
}  // namespace

void GameLevelManager::Split_ListSuggest_ItemTiles() {
    dicItemTiles.clear();
    dicItemTiles_ALL.clear();
    const std::vector<ItemTile*> tiles = listSuggest_ItemTiles;
    // Walks backwards, so within a group the tiles later in board order come first. The first map
    // holds the tiles that can be touched, the second all of them.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        ItemTile* t = *it;
        const Config::ITEM_TYPE item = t->itemData->itemType;
        if (t->GetTouch_Avaiable()) GroupOf(dicItemTiles, item).push_back(t);
        GroupOf(dicItemTiles_ALL, item).push_back(t);
    }
}

std::vector<ItemTile*> GameLevelManager::AI_Suggest() {
    std::vector<rules::HintBoardTile> board;
    board.reserve(listSuggest_ItemTiles.size());
    for (size_t i = 0; i < listSuggest_ItemTiles.size(); ++i) {
        const ItemTile* t = listSuggest_ItemTiles[i];
        // The tile's index in listSuggest_ItemTiles serves as its id, and the chosen ids are
        // turned back into tiles below. The list must not change in between.
        board.push_back(
            {static_cast<int>(i), static_cast<int>(t->itemData->itemType), t->GetTouch_Avaiable()});
    }
    std::vector<int> row;
    row.reserve(listItemSlots.size());
    for (const ItemTileSlot* s : listItemSlots)
        row.push_back(static_cast<int>(s->itemTile->itemData->itemType));
    const rules::HintChoice choice = rules::ChooseHintTiles(board, row);
    for (const std::string& line : choice.log) eng::Log::Write(line);
    std::vector<ItemTile*> out;
    for (int id : choice.tiles) out.push_back(listSuggest_ItemTiles[static_cast<size_t>(id)]);
    return out;
}

// Collects the board afresh on each call, as taps, undo and shuffle change it. The list has to be
// filled before the split and the choice, which both read it.
std::vector<ItemTile*> GameLevelManager::GatherSuggest() {
    listSuggest_ItemTiles = BoardTiles();
    LogLine("listSuggest_ItemTiles:", listSuggest_ItemTiles.size());
    Split_ListSuggest_ItemTiles();
    std::vector<ItemTile*> chosen = AI_Suggest();
    LogLine("listItemTileSuggests:", chosen.size());
    return chosen;
}

bool GameLevelManager::CheckSuggestAvaiable() {
    // Also refills the hint list and groups as a side effect. Unlike SetSuggest, it does not ask
    // whether the row has room.
    return !GatherSuggest().empty();
}

void GameLevelManager::SetSuggest() {
    std::vector<ItemTile*> chosen = GatherSuggest();
    // A full row (the second before its loss is declared) has no room for a hinted tile.
    if (chosen.empty() || !IsItemTileMoveToSlot()) return;
    if (BoardListener::current) BoardListener::current->SetSuggestSuccess();
    StartCoroutine(SetSuggest_IEnumerator(std::move(chosen)));
}

// The tiles are taken by value so that the coroutine keeps its own list across the waits, after
// the caller has returned.
eng::Co GameLevelManager::SetSuggest_IEnumerator(std::vector<ItemTile*> tiles) {
    std::vector<eng::ObjectHandle> handles;
    // Handles are taken while the tiles surely exist. After a wait the handle is resolved first,
    // and only then is the tile's state read through the pointer.
    for (ItemTile* t : tiles) handles.push_back(t->gameObject().handle());
    co_await eng::WaitForSeconds(0.02f);
    // Three tiles are tried at about 0.02, 0.12 and 0.22 s, and the conditions are tested anew for
    // each. A skipped tile still uses up its 0.1 s.
    for (size_t i = 0; i < tiles.size(); ++i) {
        // The player may have tapped a chosen tile meanwhile, or filled the row: such a tile is
        // skipped rather than given a second slot or sent off the board without one.
        if (engine().Resolve(handles[i]) &&
            tiles[i]->itemTileState == Config::ITEMTILE_STATE::FLOOR && IsItemTileMoveToSlot())
            tiles[i]->SetItemTileSuggest();
        co_await eng::WaitForSeconds(0.1f);
    }
}

// ---- first tutorial ---------------------------------------------------------------------------

void GameLevelManager::ShowTut1_HandGuild() {
    if (listItemTile_Tutorials.empty()) return;
    // The hand is created on the first call and merely moved on later ones.
    if (!handGuild)
        handGuild = engine().HasTemplate("HandGuide")
                        ? &engine().Instantiate("HandGuide", &transform())
                        : &engine().CreateObject("HandGuide", &transform());
    // Points at the first tutorial tile still untapped.
    const eng::Vec3 p = listItemTile_Tutorials.front()->transform().position();
    if (handGuild) handGuild->transform().SetPosition({p.x, p.y, 0});
    eng::Log::Write("ShowTut1_HandGuildShowTut1_HandGuild");
    LogLine("posX:", p.x);
    LogLine("posY:", p.y);
    eng::Log::Write("AAAAAAAAA");
}

void GameLevelManager::SetNextTut1(ItemTile* itemTile) {
    // Removing by value lets the tiles be tapped in any order; the hand then moves to whichever is
    // first in the list.
    std::erase(listItemTile_Tutorials, itemTile);
    if (!listItemTile_Tutorials.empty()) {
        ShowTut1_HandGuild();
        return;
    }
    if (handGuild) engine().Destroy(*handGuild);
    // Cleared so that a later ShowTut1_HandGuild would create a new hand instead of moving the
    // destroyed one.
    handGuild = nullptr;
    if (BoardListener::current) BoardListener::current->HideTut1();
    // Takes the bar back from the "TutUI" layer that Start gave it for the tutorial.
    SetSlotBarLayer(slotBG, "Default");
}
