/*
 * Builds the shop popup: its frame, the coin balance and a clipped, scrolling list of rows.
 * MakeRow lays out what the rows share, and the helpers above the builder add the item component
 * that suits the kind of offer and hand it its data, button and labels. Rows are stacked by the
 * list's RowLayout, so the order of the calls in BuildShopPopup is the order on screen. Rows sold
 * through the store are also entered in listItemShopIAPs, and those behind "More offers" in
 * listLoadMore_ItemShops.
 */
#include "layout/ShopLayout.h"

#include <string>

#include "layout/PopupLayout.h"
#include "layout/UiParts.h"
#include "monetisation/ShopItems.h"
#include "monetisation/ShopPopup2.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "progress/CoinGroup.h"
#include "ui/DragScroll.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/RowLayout.h"

using eng::Color;
using eng::Vec2;
using Item = Config::SHOPITEM;
using Iap = Config::IAP_ID;
using namespace ui_build;

namespace {

// Positions inside a row are measured from its centre, so its edges are at -450 and 450.
constexpr float kRowWidth = 900, kRowHeight = 128;

// SHUFFLE leaves the switch for the final return, which also serves a value outside the enum. With
// no default case, compilers can warn when a new item type is not handled.
const char* IconOf(Item type) {
    switch (type) {
        case Item::COIN:
            return "coin";
        case Item::UNDO:
            return "undo";
        case Item::SUGGEST:
            return "hint";
        case Item::SHUFFLE:
            break;
    }
    return "shuffle";
}

// A row of the list: a plate, an icon at the left, a title and a buy button at the right.
struct Row {
    eng::GameObject* root;
    PVUIButton* buy;
};

// The parts are spaced to fit the width of 900: the icon ends at -318, the title runs from -300 to
// 120, and the button from 170 to 430. Title and label may be empty when the caller fills them in
// afterwards.
Row MakeRow(eng::Engine& e, eng::GameObject& list, const std::string& name, const std::string& icon,
            const std::string& title, const std::string& skin, const std::string& label,
            float height = kRowHeight) {
    eng::GameObject& row = Node(e, name, list, {}, {kRowWidth, height});
    auto* rt = row.rectTransform();
    // Fixed to the top centre of the list, so a change in the list's height doesn't move a row
    // away from the top.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    Picture(e, "plate", row, "Sprite/ui/panel_inset", {}, {kRowWidth, height}, true);
    Picture(e, "icon", row, "Sprite/icons/" + icon, {-kRowWidth / 2 + 80, 0}, {104, 104});
    eng::Text& text = Label(e, "txtTitle", row, title, 46, {-90, 0}, {420, 80});
    text.alignment = eng::Text::Align::Left;
    PVUIButton& buy =
        Button(e, "btnBuy", row, skin, {kRowWidth / 2 - 150, 2}, {260, 118}, label, "", 46);
    return {&row, &buy};
}

// The product id goes into the row's name, which keeps the names of different packs apart.
ItemShopIAP& CoinPack(eng::Engine& e, eng::GameObject& list, Iap id, int coins) {
    Row row = MakeRow(e, list, "ItemShopIAP_" + std::string(ToString(id)), "coin",
                      std::to_string(coins) + " Coins", "button_green", "");
    auto& item = row.root->AddComponent<ItemShopIAP>();
    item.configPackData = {id, {{Item::COIN, coins, 0}}};
    item.btnBuy = row.buy;
    item.txtPrice = ButtonLabel(*row.buy, "txtPrice");
    return item;
}

// A bundle row is 168 high instead of 128, because it has two lines: the title is moved up to 38
// and the contents sit at -32.
ItemShopIAP_Item& Bundle(eng::Engine& e, eng::GameObject& list, Iap id, const std::string& title,
                         int coins, int boosters) {
    Row row = MakeRow(e, list, "ItemShopIAP_" + std::string(ToString(id)), "gift", "",
                      "button_green", "", 168);
    // Looks the label up by the name MakeRow gave it, so the two names must change together.
    eng::Text* caption =
        row.root->transform().Find("txtTitle")->gameObject().GetComponent<eng::Text>();
    caption->text = title;
    caption->gameObject().rectTransform()->SetAnchoredPosition({-90, 38});
    auto& item = row.root->AddComponent<ItemShopIAP_Item>();
    item.configPackData = {id,
                           {{Item::COIN, coins, 0},
                            {Item::UNDO, boosters, 0},
                            {Item::SUGGEST, boosters, 0},
                            {Item::SHUFFLE, boosters, 0}}};
    item.btnBuy = row.buy;
    item.txtPrice = ButtonLabel(*row.buy, "txtPrice");
    // The contents: a small icon and "xN" for each line.
    eng::Text** texts[] = {&item.txtCount_ItemCoin, &item.txtCount_ItemUndo,
                           &item.txtCount_ItemSuggest, &item.txtCount_ItemShuffle};
    // Runs parallel to texts: entry i names the item whose count goes into label i, so both arrays
    // must keep the same order.
    const Item types[] = {Item::COIN, Item::UNDO, Item::SUGGEST, Item::SHUFFLE};
    for (int i = 0; i < 4; ++i) {
        // The coins take a wider cell than the boosters; each count starts right of its icon.
        const float x = i == 0 ? -262.0f : -110.0f + 110.0f * static_cast<float>(i - 1);
        // The coin cell covers -347 to -177 and the booster cells are centred on -110, 0 and 110.
        // The last one ends at 162, just short of the buy button at 170.
        const float w = i == 0 ? 170.0f : 104.0f;
        eng::GameObject& cell =
            Node(e, std::string("content") + std::to_string(i), *row.root, {x, -32}, {w, 60});
        Picture(e, "icon", cell, std::string("Sprite/icons/") + IconOf(types[i]), {-w / 2 + 22, 0},
                {44, 44});
        // With these offsets the text starts 10 units after the icon for either cell width: in a
        // cell 104 wide the icon ends at -8 and the count runs from 2 to 52.
        eng::Text& count = Label(e, "txtCount", cell, "", 30, {27, 0}, {w - 54, 50});
        count.alignment = eng::Text::Align::Left;
        *texts[i] = &count;
    }
    // Every bundle made here holds all four kinds, so the flags agree with the four lines of
    // configPackData above.
    item.HasItemCoin = item.HasItemUndo = item.HasItemSuggest = item.HasItemShuffle = true;
    return item;
}

// A row paid for with coins. The count is part of the row's name because the same booster is sold
// in two sizes: "ItemShop_Undo1" and "ItemShop_Undo3".
ItemShop& Booster(eng::Engine& e, eng::GameObject& list, Item type, const std::string& name,
                  int count, int price) {
    Row row = MakeRow(e, list, "ItemShop_" + name + std::to_string(count), IconOf(type), name,
                      "button_orange", "", kRowHeight);
    auto& item = row.root->AddComponent<ItemShop>();
    item.itemShopData = {type, count, price};
    item.btnBuy = row.buy;
    // The price with a coin on the button; the count beside the title.
    Picture(e, "coin", row.buy->gameObject(), "Sprite/icons/coin", {-80, 6}, {60, 60});
    item.txtPrice = ButtonLabel(*row.buy, "txtPrice");
    // Moved right to make room for the coin picture, which covers -110 to -50 on the button.
    item.txtPrice->gameObject().rectTransform()->SetAnchoredPosition({26, 6});
    // Its box runs from 20 to 160, over the end of the title's box, which works because booster
    // names are short and left-aligned.
    item.txtCounItem = &Label(e, "txtCounItem", *row.root, "", 46, {90, 0}, {140, 70});
    return item;
}

}  // namespace

// Needs the frame first, since the lock group, close button and panel come from it; FinishFrame
// comes last, when all the content is in place.
ShopPopup2& BuildShopPopup(eng::Engine& e) {
    PopupFrame f = Frame(e, "ShopPopup2", {1000, 1600}, "SHOP");
    auto& shop = f.root->AddComponent<ShopPopup2>();
    shop.popup = f.panel->GetComponent<PVUIView>();
    shop.lockGroup = f.lockGroup;
    shop.btnClose = f.btnClose;

    // The balance, between the ribbon and the list.
    eng::GameObject& coins = Node(e, "coinGroup", *f.panel, {-320, 680}, {230, 70});
    ui_parts::AddImage(coins, "Sprite/ui/hud_plate", true);
    Picture(e, "icon", coins, "Sprite/icons/coin", {-82, 1}, {62, 62});
    shop.coinGroup = &coins.AddComponent<CoinGroup>();
    shop.coinGroup->txtCoin = &Label(e, "txtCoin", coins, "0", 44, {26, 1}, {160, 64});
    // Digits of equal width keep the number from shifting sideways as the balance changes.
    shop.coinGroup->txtCoin->tabularDigits = true;
    shop.coinGroup->txtCoin->outlineColor = ui_parts::kDarkOutline;

    // The list: a viewport under the ribbon, the content from its top down.
    eng::GameObject& viewport = Node(e, "viewport", *f.panel, {0, -50}, {kRowWidth + 40, 1380});
    eng::GameObject& list = e.CreateUIObject("scrollView", &viewport.transform());
    auto* content = list.rectTransform();
    // With anchor and pivot both at the top centre, the list grows downwards and its first row
    // stays at the viewport's top.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    content->sizeDelta = {kRowWidth, 0};
    auto& layout = list.AddComponent<RowLayout>();
    layout.vertical = true;
    layout.centred = false;
    layout.spacing = 10;
    shop.scrollView = content;
    viewport.AddComponent<eng::RectMask2D>();
    // Clear, but it catches the finger between and beside the rows.
    viewport.AddComponent<eng::Image>().color = Color::Rgb(0, 0, 0, 0);
    // Sits on the viewport and not on the list, so the area that takes the drag stays put while
    // the content moves.
    viewport.AddComponent<DragScroll>().content = content;

    // Daily free coins and coins for videos.
    {
        Row row =
            MakeRow(e, list, "ItemShop_FreeCoin", "gift", "Daily gift", "button_green", "Free");
        auto& item = row.root->AddComponent<ItemShop_FreeCoin>();
        // Type, count and price, in the same order as in Booster: 100 coins for nothing.
        item.itemShopData = {Item::COIN, 100, 0};
        item.btnBuy = row.buy;
        item.txtCounItem = &Label(e, "txtCounItem", *row.root, "", 46, {90, 0}, {140, 70});
    }
    {
        Row row =
            MakeRow(e, list, "ItemShop_VideoCoin", "video", "Video", "button_orange", "Watch");
        auto& item = row.root->AddComponent<ItemShop_VideoCoin>();
        item.itemShopData = {Item::COIN, 50, 0};
        item.btnBuy = row.buy;
        item.lockGroup = f.lockGroup;
        item.txtCounItem = &Label(e, "txtCounItem", *row.root, "", 46, {90, 14}, {140, 60});
        // Videos left today: "10 left".
        item.txtCountVideo = &Label(e, "txtCountVideo", *row.root, "", 32, {62, -34}, {60, 40});
        // The number's box ends at 92 and the word "left" starts at 101, so a longer number grows
        // away from the word.
        item.txtCountVideo->alignment = eng::Text::Align::Right;
        Label(e, "txtLeft", *row.root, "left", 32, {136, -34}, {70, 40}).alignment =
            eng::Text::Align::Left;
    }
    shop.listItemShopIAPs.push_back(&CoinPack(e, list, Iap::qv_1000_coins, 1000));
    shop.listItemShopIAPs.push_back(&CoinPack(e, list, Iap::qv_2000_coins, 2000));
    shop.listItemShopIAPs.push_back(&Bundle(e, list, Iap::qv_special_bundle, "Special", 1500, 3));
    // These rows go into neither of the shop's lists; they only hang under the scroll list.
    Booster(e, list, Item::UNDO, "Undo", 1, 100);
    Booster(e, list, Item::SUGGEST, "Hint", 1, 100);
    Booster(e, list, Item::SHUFFLE, "Shuffle", 1, 100);
    {
        Row row = MakeRow(e, list, "iapRemoveAd", "video", "No adverts", "button_green", "");
        // Laid over the video icon at the same spot and made after it, so the red cross is drawn
        // on top.
        Picture(e, "slash", *row.root, "Sprite/icons/close", {-kRowWidth / 2 + 80, 0}, {80, 80})
            .color = Color::Rgb(230, 60, 50);
        auto& item = row.root->AddComponent<ItemShopIAP>();
        // No item lines here: what is sold is the removal itself, known by its product id alone.
        item.configPackData = {Iap::qv_remove_ads, {}};
        item.btnBuy = row.buy;
        item.txtPrice = ButtonLabel(*row.buy, "txtPrice");
        // Kept on its own as well as in the common list, so the shop can reach this row directly.
        shop.iapRemoveAd = &item;
        shop.listItemShopIAPs.push_back(&item);
    }

    // "More offers", then the rows it reveals.
    eng::GameObject& more = Node(e, "loadMoreObj", list, {}, {kRowWidth, 110});
    more.rectTransform()->anchorMin = more.rectTransform()->anchorMax = {0.5f, 1};
    shop.loadMoreObj = &more;
    shop.btnLoadMores =
        &Button(e, "btnLoadMores", more, "button_blue", {}, {440, 104}, "More offers", "", 44);
    // Only records the row; the loop at the end hides them all at once.
    auto hideLater = [&shop](eng::GameObject& row) { shop.listLoadMore_ItemShops.push_back(&row); };
    ItemShopIAP& big = CoinPack(e, list, Iap::qv_5000_coins, 5000);
    shop.listItemShopIAPs.push_back(&big);
    hideLater(big.gameObject());
    ItemShopIAP_Item& master = Bundle(e, list, Iap::qv_master_bundle, "Master", 3000, 5);
    shop.listItemShopIAPs.push_back(&master);
    hideLater(master.gameObject());
    ItemShopIAP_Item& mega = Bundle(e, list, Iap::qv_mega_bundle, "Mega", 6000, 10);
    shop.listItemShopIAPs.push_back(&mega);
    hideLater(mega.gameObject());
    // Three for 250 instead of 3 x 100 = 300 bought singly.
    hideLater(Booster(e, list, Item::UNDO, "Undo", 3, 250).gameObject());
    hideLater(Booster(e, list, Item::SUGGEST, "Hint", 3, 250).gameObject());
    hideLater(Booster(e, list, Item::SHUFFLE, "Shuffle", 3, 250).gameObject());
    // Must run after the last hideLater call, as a row recorded later would stay visible.
    for (eng::GameObject* row : shop.listLoadMore_ItemShops) row->SetActive(false);
    FinishFrame(f);
    return shop;
}
