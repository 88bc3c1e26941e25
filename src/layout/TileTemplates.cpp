#include "layout/TileTemplates.h"

#include "board/ItemTile.h"
#include "board/ItemTileCheckCollision.h"
#include "board/ItemTileSlot.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Render.h"
#include "platform/Resources.h"

namespace {

// Sprite/ui/tile.png is 248 x 272 pixels with a 200 x 200 face whose centre lies 20 pixels above
// the picture's centre; the face is drawn 1.14 units wide, a little under the 1.2 cell.
constexpr float kFace = 1.14f;
constexpr float kUnitsPerPixel = kFace / 200.0f;
const eng::Vec2 kBodySize{248 * kUnitsPerPixel, 272 * kUnitsPerPixel};
constexpr float kBodyDrop = -20 * kUnitsPerPixel;
const eng::Vec2 kIconSize{152 * kUnitsPerPixel, 152 * kUnitsPerPixel};

eng::SpriteRenderer& AddRenderer(eng::Engine& e, const char* name, eng::Transform& parent,
                                 const char* sprite, eng::Vec2 size, eng::Vec3 at) {
    eng::GameObject& go = e.CreateObject(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& r = go.AddComponent<eng::SpriteRenderer>();
    if (sprite) r.sprite = eng::Resources::LoadSprite(sprite);  // a missing picture draws nothing
    r.size = size;
    return r;
}

eng::GameObject& BuildTile(eng::Engine& e, eng::Transform* parent) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& root = e.CreateObject("ItemTile", parent);
    auto& touch = root.AddComponent<eng::BoxCollider2D>();
    touch.size = {ItemTile::TILE_SIZE, ItemTile::TILE_SIZE};
    auto& tile = root.AddComponent<ItemTile>();

    eng::GameObject& group = e.CreateObject("objGroup", &root.transform());
    tile.objGroup = &group;
    // The three pictures share layer and order; their depths keep body, item and shadow in
    // that order from back to front.
    tile.bg =
        &AddRenderer(e, "bg", group.transform(), "Sprite/ui/tile", kBodySize, {0, kBodyDrop, 0});
    tile.icon = &AddRenderer(e, "icon", group.transform(), nullptr, kIconSize, {0, 0, -0.01f});
    tile.shadow = &AddRenderer(e, "shadow", group.transform(), "Sprite/ui/tile_shadow", kBodySize,
                               {0, kBodyDrop, -0.02f});
    tile.shadow->gameObject().SetActive(false);

    eng::GameObject& probeObject = e.CreateObject("itemTileCheckCollision", &root.transform());
    probeObject.SetTag(ItemTileCheckCollision::kTag);
    probeObject.transform().SetLocalPosition({0, 0, 0.5f});
    auto& probeBox = probeObject.AddComponent<eng::BoxCollider2D>();
    probeBox.isTrigger = true;
    probeBox.size = {ItemTileCheckCollision::kProbeSize, ItemTileCheckCollision::kProbeSize};
    auto& probe = probeObject.AddComponent<ItemTileCheckCollision>();
    probe.itemTile = &tile;
    tile.itemTileCheckCollision = &probe;
    return root;
}

eng::GameObject& BuildSlot(eng::Engine& e, eng::Transform* parent) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& root = e.CreateObject("ItemTileSlot", parent);
    root.AddComponent<ItemTileSlot>();
    return root;
}

}  // namespace

void RegisterTileTemplates(eng::Engine& engine) {
    engine.RegisterTemplate("ItemTile", BuildTile);
    engine.RegisterTemplate("ItemTileSlot", BuildSlot);
}
