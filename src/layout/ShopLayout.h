#pragma once
// The shop popup's layout and its rows: the daily free coins, coins for videos, coin packs,
// bundles with their contents, boosters for coins and the removal of adverts; the rarer packs
// wait behind the "More offers" row. Call inside a scene's build scope.
class ShopPopup2;
namespace eng {
class Engine;
}

ShopPopup2& BuildShopPopup(eng::Engine& engine);
