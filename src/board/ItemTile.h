#pragma once
// One tile of the board: body, item picture and shadow, its cell, floor and item, its state,
// its drawing layers, pointer input and selection, and every motion it makes (entry, flight
// into the row, vanishing, undo, shuffle flip). The board controller decides when.
//
// Read by the driver's snapshot: gameObject().name() (the creation index), floorIndex, posTile,
// itemData->itemType, itemTileState, GetTouch_Avaiable(), GetShadow_Avaiable(), isTileTutorial.
#include <cstdint>
#include <functional>

#include "board/ItemTileData.h"
#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "progress/Config.h"

namespace eng {
class SpriteRenderer;
class Collider2D;
}  // namespace eng
class ItemData;
class ItemTileCheckCollision;

class ItemTile : public eng::Component {
  public:
    static inline float TILE_SIZE = 1.2f;

    // Set by the tile template.
    eng::SpriteRenderer* bg = nullptr;
    eng::SpriteRenderer* icon = nullptr;
    eng::SpriteRenderer* shadow = nullptr;
    eng::GameObject* objGroup = nullptr;
    ItemTileCheckCollision* itemTileCheckCollision = nullptr;

    int32_t indexOnMap = 0;
    int32_t indexShowTile = 0;
    int32_t floorIndex = 0;
    Vector2Int posTile;
    const ItemData* itemData = nullptr;
    float pZ = 0;
    eng::Collider2D* touchCollider = nullptr;  // the tile's own collider; enabled = tappable
    Config::ITEMTILE_STATE itemTileState = Config::ITEMTILE_STATE::START;
    bool isCheckTouchCount = false;
    bool isMouseDown = false;
    eng::Tween moveToSlot_Sequence, match_Sequence, moveUndo_Sequence, moveShuffle_Sequence;
    bool isTileTutorial = false;

    void InitTile(int _indexShow, int _indexOnMap, int _floorIndex, Vector2Int _posTile,
                  const ItemData* _itemData);
    void ShowTile();

    bool GetTouch_Avaiable() const;
    void SetTouch_Avaiable(bool on);
    bool GetShadow_Avaiable() const;
    void SetShadow_Avaiable(bool on);
    // 0.1 s later: touchable and no shadow (unless a higher tile covers it again meanwhile).
    void SetTouch_Enable();

    void SetLayer_Floor();
    void SetLayer_Hover();
    void SetLayer_Move();
    void SetOrderLayer_Floor();
    void SetOrderLayer_Move(int indexSlot);
    void ResetPosSlot(int indexSlot) { SetOrderLayer_Move(indexSlot); }

    void SetTouchItemTile();
    void SetMoveToSlot(int indexSlot);
    // Stops a running flight into the row; its arrival never runs (undo of a tile in flight).
    void CancelMoveToSlot();
    void SetItemTile_Match3(std::function<void()> callback);
    void SetItemTile_Undo();
    void SetItemTile_Undo_Now();
    void SetItemTile_Shuffle(const ItemData* newItem);
    void SetItemTileSuggest();
    void SetItemTileTut();

    // (1.2 x, 1.2 y, pZ) inside the floor's container.
    eng::Vec3 BoardPosition() const;
    const std::string& sortingLayerName() const;
    int sortingOrder() const;

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;
    void OnMouseEnter() override;
    void OnMouseExit() override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetLayer(const char* ordinary, const char* tutorial);
    void SetOrder(int order);
    void SetProbeOn(bool on);
    void ResetProbePosition();
    void TakeOffBoard();
    void SetItemTile_Undo_Finished();
    void LoadIcon();
    void ScaleGroup(float to);
    bool IsHoverLayer() const;
    // The tutorial gates of the selection, without side effects (hover uses them too).
    bool PassesTutorialGates() const;
    eng::Co TouchEnableAfter();
    static float RandomTurn();

    eng::CoroutineId touchEnable_ = 0;
};
