/*
 * Carries one tile through its life: the flight in, the wait on its floor, the flight into the
 * row, and then vanishing or going back by undo. itemTileState steers it, since taps and hover
 * count only in FLOOR and the completion of a flight sets the next state. A tap runs through
 * SetTouchItemTile and TakeOffBoard to the controller's AddItemSlot; SetMoveToSlot flies the tile
 * and reports its landing through SetMoveItemSlot_Finished. While the tile lies on its floor, its
 * probe switches the tap collider and the shadow; off the floor the probe is inactive.
 */
#include "board/ItemTile.h"

#include <string>

#include "board/BoardListener.h"
#include "board/BoardSound.h"
#include "board/GameLevelManager.h"
#include "board/ItemData.h"
#include "board/ItemTileCheckCollision.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Resources.h"

using eng::Ease;
using State = Config::ITEMTILE_STATE;

namespace {
const std::string kNoLayer;
}

// ---- creation and set-up ----------------------------------------------------------------------

void ItemTile::Awake() {
    touchCollider = gameObject().GetComponent<eng::Collider2D>();
    if (touchCollider) touchCollider->SetEnabled(true);
    itemTileState = State::START;
    // The probe stays off until the tile has landed, so tiles crossing on the way in do not cover
    // each other.
    SetProbeOn(false);
}

void ItemTile::InitTile(int _indexShow, int _indexOnMap, int _floorIndex, Vector2Int _posTile,
                        const ItemData* _itemData) {
    indexOnMap = _indexOnMap;
    indexShowTile = _indexShow;
    itemData = _itemData;
    floorIndex = _floorIndex;
    posTile = _posTile;
    // Later tiles get a smaller z: number 1 sits at 799, number 30 at 770.
    pZ = 800.0f - static_cast<float>(indexOnMap);
    LoadIcon();
    transform().SetLocalPosition(
        {TILE_SIZE * posTile.x, TILE_SIZE * posTile.y, 50.0f - 5.0f * floorIndex});
    SetOrderLayer_Floor();
    SetLayer_Floor();
    ShowTile();
}

void ItemTile::ShowTile() {
    itemTileState = State::START_TO_FLOOR;
    const eng::Vec3 target = BoardPosition();
    eng::Vec3 start = target;
    const auto& moves = Config::listStartMoveType;
    // A floor without an entry in the list comes in from the top, and the test keeps the index
    // inside the list.
    const auto edge = static_cast<size_t>(floorIndex) < moves.size()
                          ? moves[static_cast<size_t>(floorIndex)]
                          : Config::START_MOVE_TYPE::TOP;
    switch (edge) {
        case Config::START_MOVE_TYPE::BOTTOM:
            start.y -= 20;
            break;
        case Config::START_MOVE_TYPE::TOP:
            start.y += 20;
            break;
        case Config::START_MOVE_TYPE::LEFT:
            start.x -= 12;
            break;
        case Config::START_MOVE_TYPE::RIGHT:
            start.x += 12;
            break;
    }
    transform().SetLocalPosition(start);
    // Each floor starts 0.04 s after the one below, so floor 0 lands at 1 s and floor 3 at 1.12 s.
    engine()
        .tweens()
        .LocalMove(transform(), target, 1.0f)
        .SetEase(Ease::InBack)
        .SetDelay(0.04f * static_cast<float>(floorIndex))
        .OnComplete([this] {
            // FLOOR has to be set before the probe goes on: the probe's handlers drop events in
            // other states, so covers reported while it wakes would be missed.
            itemTileState = State::FLOOR;
            SetProbeOn(true);
        });
}

void ItemTile::LoadIcon() {
    if (icon && itemData)
        icon->sprite = eng::Resources::LoadSprite(ItemData::SpritePath(itemData->itemType));
}

eng::Vec3 ItemTile::BoardPosition() const {
    return {TILE_SIZE * posTile.x, TILE_SIZE * posTile.y, pZ};
}

// ---- touchability, shadow, probe --------------------------------------------------------------

bool ItemTile::GetTouch_Avaiable() const {
    return touchCollider && touchCollider->enabled();
}

void ItemTile::SetTouch_Avaiable(bool on) {
    ResetProbePosition();
    if (touchCollider) touchCollider->SetEnabled(on);
}

bool ItemTile::GetShadow_Avaiable() const {
    return shadow && shadow->gameObject().activeSelf();
}

void ItemTile::SetShadow_Avaiable(bool on) {
    if (shadow) shadow->gameObject().SetActive(on);
}

void ItemTile::SetTouch_Enable() {
    // A new call replaces a wait still running, so the 0.1 s count from the latest one.
    StopCoroutine(touchEnable_);
    touchEnable_ = StartCoroutine(TouchEnableAfter());
}

eng::Co ItemTile::TouchEnableAfter() {
    co_await eng::WaitForSeconds(0.1f);
    touchEnable_ = 0;
    // A higher tile that came back (undo) within the wait keeps the tile covered.
    if (itemTileCheckCollision && itemTileCheckCollision->countCollision > 0) co_return;
    SetTouch_Avaiable(true);
    SetShadow_Avaiable(false);
}

void ItemTile::SetProbeOn(bool on) {
    if (!itemTileCheckCollision) return;
    // Zeroed before the probe is active; done afterwards, it could wipe covers already reported.
    if (on) itemTileCheckCollision->ResetCollisionCount();
    itemTileCheckCollision->gameObject().SetActive(on);
    ResetProbePosition();
}

void ItemTile::ResetProbePosition() {
    if (itemTileCheckCollision) itemTileCheckCollision->transform().SetLocalPosition({0, 0, 0.5f});
}

// ---- layers and orders ------------------------------------------------------------------------

void ItemTile::SetLayer(const char* ordinary, const char* tutorial) {
    const std::string name = isTileTutorial ? tutorial : ordinary;
    for (eng::SpriteRenderer* r : {bg, icon, shadow})
        if (r) r->sortingLayerName = name;
    ResetProbePosition();
}

void ItemTile::SetLayer_Floor() {
    // Going back to the floor layer also forgets a press, so a finger that slides off a hovering
    // tile does not select it on release through OnMouseUp.
    isMouseDown = false;
    const std::string floor = "Floor" + std::to_string(floorIndex + 1);
    SetLayer(floor.c_str(), "Tut");
}
void ItemTile::SetLayer_Hover() {
    SetLayer("Hover", "TutHover");
}
void ItemTile::SetLayer_Move() {
    SetLayer("Move", "TutMove");
}

void ItemTile::SetOrder(int order) {
    for (eng::SpriteRenderer* r : {bg, icon, shadow})
        if (r) r->sortingOrder = order;
}
void ItemTile::SetOrderLayer_Floor() {
    // A row down adds 20 and a cell to the right adds 1, so cell (2, 3) gets 2 - 60 + 400 = 342
    // and the one below it 362.
    SetOrder(posTile.x - 20 * posTile.y + 400);
}
void ItemTile::SetOrderLayer_Move(int indexSlot) {
    SetOrder(10 * indexSlot);
}

const std::string& ItemTile::sortingLayerName() const {
    return bg ? bg->sortingLayerName->name() : kNoLayer;
}
int ItemTile::sortingOrder() const {
    return bg ? bg->sortingOrder.get() : 0;
}

bool ItemTile::IsHoverLayer() const {
    const std::string& layer = sortingLayerName();
    return layer == "Hover" || (isTileTutorial && layer == "TutHover");
}

void ItemTile::SetItemTileTut() {
    isTileTutorial = true;
    for (eng::SpriteRenderer* r : {bg, icon, shadow})
        if (r) r->sortingLayerName = "Tut";
}

// ---- pointer input ----------------------------------------------------------------------------

void ItemTile::ScaleGroup(float to) {
    if (objGroup) engine().tweens().Scale(objGroup->transform(), to, 0.1f).SetEase(Ease::Linear);
}

void ItemTile::OnMouseDown() {
    isMouseDown = true;
    eng::LogLine("OnMouseDown: ", gameObject().name());
}

void ItemTile::OnMouseUp() {
    // OnMouseUpAsButton may select for the same tap. Once one of them has taken the tile, its
    // state is MOVE_TO_SLOT and the other call returns at once.
    if (isMouseDown) {
        isMouseDown = false;
        SetTouchItemTile();
    }
    eng::LogLine("OnMouseUp: ", gameObject().name());
    if (IsHoverLayer()) {
        SetLayer_Floor();
        ScaleGroup(1.0f);
    }
}

void ItemTile::OnMouseUpAsButton() {
    SetTouchItemTile();
}

void ItemTile::OnMouseEnter() {
    if (Config::gameState != Config::GAME_STATE::PLAYING) return;
    if (itemTileState != State::FLOOR) return;
    if (!PassesTutorialGates()) return;
    if (engine().input.touchCount < 1) return;  // a mouse does not hover
    SetLayer_Hover();
    ScaleGroup(1.1f);
}

void ItemTile::OnMouseExit() {
    if (!IsHoverLayer()) return;
    SetLayer_Floor();
    ScaleGroup(1.0f);
}

// Catches a hover whose exit did not come: isCheckTouchCount remembers that a finger was down, so
// the reset runs once, in the first frame without touches.
void ItemTile::Update() {
    if (engine().input.touchCount > 0) {
        isCheckTouchCount = true;
    } else if (isCheckTouchCount) {
        isCheckTouchCount = false;
        if (sortingLayerName() == "Hover") {
            SetLayer_Floor();
            ScaleGroup(1.0f);
        }
    }
}

// ---- selection --------------------------------------------------------------------------------

bool ItemTile::PassesTutorialGates() const {
    // The first tutorial admits only its marked tiles; the other three turn every tile away while
    // their own flag is up.
    if (Config::CheckTutorial_1() && !isTileTutorial) return false;
    if (Config::CheckTutorial_2() && Config::isShowTut2) return false;
    if (Config::CheckTutorial_3() && Config::isShowTut3) return false;
    if (Config::CheckTutorial_4() && Config::isShowTut4) return false;
    return true;
}

void ItemTile::SetTouchItemTile() {
    if (Config::gameState != Config::GAME_STATE::PLAYING || itemTileState != State::FLOOR) return;
    if (Config::CheckTutorial_1() && !isTileTutorial) return;
    if (isTileTutorial && GameLevelManager::instance) GameLevelManager::instance->SetNextTut1(this);
    if (!PassesTutorialGates()) {
        // Only a booster's tutorial is left to turn it away: the tap is answered there.
        if (BoardListener::current) BoardListener::current->RemindBoosterTutorial();
        return;
    }
    GameLevelManager* board = GameLevelManager::instance;
    // Room is asked for before anything changes, because TakeOffBoard has no way back if the row
    // refuses the tile.
    if (!board || !board->IsItemTileMoveToSlot()) {
        eng::Log::Write("Chua the chuyen xuong slot");
        return;
    }
    if (BoardListener::current) BoardListener::current->HideTut_HandGuide();
    BoardSound(&SoundManager::PlaySound_BlockClick);
    TakeOffBoard();
}

void ItemTile::SetItemTileSuggest() {
    // The hint skips the tap's checks, so it can take a covered tile; state, tutorials and room in
    // the row are the caller's to settle.
    if (GameLevelManager::instance) TakeOffBoard();
}

void ItemTile::TakeOffBoard() {
    // Lower tiles count this probe, so switching it off is what releases them.
    SetProbeOn(false);
    SetLayer_Move();
    SetTouch_Avaiable(false);
    SetShadow_Avaiable(false);
    itemTileState = State::MOVE_TO_SLOT;
    GameLevelManager::instance->AddItemSlot(this);
}

// ---- motions ----------------------------------------------------------------------------------

float ItemTile::RandomTurn() {
    return eng::Random::Range(10.0f, 15.0f);
}

void ItemTile::SetMoveToSlot(int indexSlot) {
    auto& tw = engine().tweens();
    tw.Kill(transform());
    SetOrderLayer_Move(indexSlot);
    SetLayer_Move();
    eng::Transform& group = objGroup->transform();
    // The callback keeps a handle because the tile can be destroyed before the motion ends;
    // Resolve then gives null and the tile is not touched.
    const eng::ObjectHandle self = gameObject().handle();
    moveToSlot_Sequence = tw.Sequence();
    // The group grows and leans for 0.1 s and settles over the next 0.2 s while the tile itself
    // flies to its parent's origin, so it must be a child of its slot before this call; it lands
    // at 0.3 s.
    moveToSlot_Sequence.Insert(0, tw.Scale(group, 1.1f, 0.1f).SetEase(Ease::OutQuad))
        .Insert(0, tw.LocalRotate(group, {0, 0, RandomTurn()}, 0.1f).SetEase(Ease::OutQuad))
        .Insert(0, tw.LocalMove(transform(), {0, 0, 0}, 0.3f).SetEase(Ease::OutQuad))
        // A board shrunk to fit the screen has smaller tiles than the row: grow to the row's.
        .Insert(0, tw.Scale(transform(), 1.0f, 0.3f).SetEase(Ease::OutQuad))
        .Insert(0.1f, tw.Scale(group, 1.0f, 0.2f).SetEase(Ease::InQuad))
        .Insert(0.1f, tw.LocalRotate(group, {0, 0, 0}, 0.2f).SetEase(Ease::InQuad))
        .InsertCallback(0.1f, [] { BoardSound(&SoundManager::PlaySound_Wind); })
        .OnComplete([this, self] {
            if (!engine().Resolve(self)) return;
            // The state changes before the report, so the controller finds this tile among the
            // landed ones.
            itemTileState = State::SLOT;
            BoardSound(&SoundManager::PlaySound_BlockMoveFinish);
            if (GameLevelManager::instance)
                GameLevelManager::instance->SetMoveItemSlot_Finished(this);
        });
}

void ItemTile::CancelMoveToSlot() {
    moveToSlot_Sequence.Kill(false);
}

void ItemTile::SetItemTile_Match3(std::function<void()> callback) {
    auto& tw = engine().tweens();
    eng::Transform& group = objGroup->transform();
    const eng::ObjectHandle self = gameObject().handle();
    match_Sequence = tw.Sequence();
    match_Sequence.Insert(0, tw.Scale(group, 1.1f, 0.1f).SetEase(Ease::OutQuad))
        .Insert(0, tw.LocalRotate(group, {0, 0, RandomTurn()}, 0.1f).SetEase(Ease::OutQuad))
        .Insert(0.1f, tw.Scale(group, 0.0f, 0.2f).SetEase(Ease::InQuad))
        .Insert(0.1f, tw.LocalRotate(group, {0, 0, 0}, 0.2f).SetEase(Ease::InQuad))
        .OnComplete([this, self, callback = std::move(callback)] {
            if (engine().Resolve(self) && callback) callback();
        });
}

void ItemTile::SetItemTile_Undo() {
    auto& tw = engine().tweens();
    // The flight is stopped first, or its landing could still set SLOT on a tile going home.
    CancelMoveToSlot();
    tw.Kill(transform());
    SetOrderLayer_Move(0);
    SetLayer_Move();
    eng::Transform& group = objGroup->transform();
    const eng::ObjectHandle self = gameObject().handle();
    moveUndo_Sequence = tw.Sequence();
    // BoardPosition is local to the floor's container, so the caller must have put the tile back
    // under it. The state becomes FLOOR only on landing at 0.2 s; until then taps are refused.
    moveUndo_Sequence.Insert(0, tw.Scale(group, 1.1f, 0.05f).SetEase(Ease::OutQuad))
        .Insert(0, tw.LocalRotate(group, {0, 0, RandomTurn()}, 0.05f).SetEase(Ease::OutQuad))
        .Insert(0, tw.LocalMove(transform(), BoardPosition(), 0.2f).SetEase(Ease::OutQuad))
        .Insert(0, tw.Scale(transform(), 1.0f, 0.2f).SetEase(Ease::OutQuad))  // the floor's size
        .Insert(0.05f, tw.Scale(group, 1.0f, 0.1f).SetEase(Ease::InQuad))
        .Insert(0.05f, tw.LocalRotate(group, {0, 0, 0}, 0.1f).SetEase(Ease::InQuad))
        .OnComplete([this, self] {
            if (!engine().Resolve(self)) return;
            itemTileState = State::FLOOR;
            SetItemTile_Undo_Finished();
        });
}

void ItemTile::SetItemTile_Undo_Now() {
    CancelMoveToSlot();
    engine().tweens().Kill(transform());
    if (objGroup) {
        // A flight cut short can leave the group enlarged and leaning, for instance at 1.1, so
        // scale and angle are put back by hand.
        engine().tweens().Kill(objGroup->transform());
        objGroup->transform().SetLocalScale(eng::Vec3::One());
        objGroup->transform().SetLocalEulerAngles({0, 0, 0});
    }
    transform().SetLocalPosition(BoardPosition());
    transform().SetLocalScale(eng::Vec3::One());
    itemTileState = State::FLOOR;
    SetItemTile_Undo_Finished();
}

void ItemTile::SetItemTile_Undo_Finished() {
    // Tappable first, probe last: if a higher tile lies over this cell, the probe's enter then
    // takes the tap away again and brings the shadow back.
    SetTouch_Avaiable(true);
    SetOrderLayer_Floor();
    SetLayer_Floor();
    SetProbeOn(true);
}

void ItemTile::SetItemTile_Shuffle(const ItemData* newItem) {
    // The item changes at once, so matching sees it from here on, but the picture waits for 0.1 s,
    // when the group has shrunk to nothing and the swap cannot be seen.
    itemData = newItem;
    auto& tw = engine().tweens();
    eng::Transform& group = objGroup->transform();
    const eng::ObjectHandle self = gameObject().handle();
    moveShuffle_Sequence = tw.Sequence();
    moveShuffle_Sequence.Insert(0, tw.Scale(group, 0.0f, 0.1f).SetEase(Ease::OutQuad))
        .Insert(0, tw.LocalRotate(group, {0, 0, RandomTurn()}, 0.1f).SetEase(Ease::OutQuad))
        .InsertCallback(0.1f,
                        [this, self] {
                            if (engine().Resolve(self)) LoadIcon();
                        })
        .Insert(0.1f, tw.Scale(group, 1.0f, 0.2f).SetEase(Ease::InQuad))
        .Insert(0.1f, tw.LocalRotate(group, {0, 0, 0}, 0.2f).SetEase(Ease::InQuad))
        .OnComplete([this, self] {
            if (!engine().Resolve(self)) return;
            SetLayer_Floor();
            ResetProbePosition();
        });
}
