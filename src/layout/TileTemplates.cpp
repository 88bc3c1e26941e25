/*
 * Builds the board's two templates and registers their builder functions under the names
 * "ItemTile" and "ItemTileSlot". A tile is a root with the touch collider and the ItemTile
 * component, a group with its three pictures, and a child with a second collider that serves as
 * the collision probe. The builders connect these parts through pointers on the components, so the
 * game code needs no lookup by name.
 */
#include "layout/TileTemplates.h"

#include "board/ItemTile.h"
#include "board/ItemTileCheckCollision.h"
#include "board/ItemTileSlot.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "rules/PlayArea.h"

namespace {

// The tile picture's figures are shared with the play area's fitting (rules/PlayArea.h).
const eng::Vec2 kBodySize{rules::kTilePictureWidth, rules::kTilePictureHeight};
constexpr float kBodyDrop = rules::kTilePictureDrop;
// The icon is 152 picture pixels square, converted to world units on the tile picture's scale.
const eng::Vec2 kIconSize{152 * rules::kTileUnitsPerPixel, 152 * rules::kTileUnitsPerPixel};

eng::SpriteRenderer& AddRenderer(eng::Engine& e, const char* name, eng::Transform& parent,
                                 const char* sprite, eng::Vec2 size, eng::Vec3 at) {
    eng::GameObject& go = e.CreateObject(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& r = go.AddComponent<eng::SpriteRenderer>();
    // A null name leaves the renderer without a sprite; the tile's icon is made this way, to be
    // given its picture through tile.icon.
    if (sprite) r.sprite = eng::Resources::LoadSprite(sprite);  // a missing picture draws nothing
    r.size = size;
    return r;
}

eng::GameObject& BuildTile(eng::Engine& e, eng::Transform* parent) {
    eng::Engine::BuildScope scope(e);
    eng::GameObject& root = e.CreateObject("ItemTile", parent);
    auto& touch = root.AddComponent<eng::BoxCollider2D>();
    // The touch area follows TILE_SIZE and not the size of the picture, so the two can differ.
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
    // The shadow is the frontmost picture, so once activated it covers both body and item; a new
    // tile starts without it.
    tile.shadow->gameObject().SetActive(false);

    // The probe has an object of its own, so its tag and its collider stay apart from the touch
    // collider on the root.
    eng::GameObject& probeObject = e.CreateObject("itemTileCheckCollision", &root.transform());
    probeObject.SetTag(ItemTileCheckCollision::kTag);
    probeObject.transform().SetLocalPosition({0, 0, 0.5f});
    auto& probeBox = probeObject.AddComponent<eng::BoxCollider2D>();
    // A trigger reports overlaps without pushing other bodies.
    probeBox.isTrigger = true;
    probeBox.size = {ItemTileCheckCollision::kProbeSize, ItemTileCheckCollision::kProbeSize};
    auto& probe = probeObject.AddComponent<ItemTileCheckCollision>();
    // Tile and probe point at each other, so either can reach its partner.
    probe.itemTile = &tile;
    tile.itemTileCheckCollision = &probe;
    return root;
}

// A slot has no picture or collider, only its component.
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
