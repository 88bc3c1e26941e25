/*
 * Runs the rows of the shop and the remove-ads button: each hooks its buy button in Start and
 * shows its count, price or availability. Coin rows check and pay directly, the video row waits
 * for an advert's outcome, and store packs hand over to the open shop popup. What a tap changes in
 * Config is grouped in a Transaction, so price and goods are stored together. Rows that wait for
 * an outside answer or subscribe to the store let go of it in OnDestroy.
 */
#include "monetisation/ShopItems.h"

#include "audio/SoundManager.h"
#include "monetisation/ShopPopup2.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "rewards/PopupSteps.h"
#include "services/NotificationPopup.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

namespace {

void Cash() {
    if (SoundManager::instance) SoundManager::instance->PlaySound_Cash();
}

// The listener holds the row by reference, so it must not fire after the row is destroyed;
// ItemShopIAP removes its listeners in OnDestroy for that reason.
template <class Row>
void OnBuy(Row& row, PVUIButton* button) {
    if (button) button->OnPointerClickCallBack_Completed.AddListener([&row] { row.TouchBuy(); });
}

void SetText(eng::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

bool TakeShopAnswer(eng::GameObject* lockGroup, const std::string& id, bool success,
                    Config::IAP_ID expected) {
    // Unlocked before the outcome is looked at, so the screen becomes usable again after a failure
    // or a report for another product too.
    popup::SetActive(lockGroup, false);
    if (!success) {
        eng::Log::Write("Buy Fail!Buy Fail!Buy Fail!Buy Fail!Buy Fail!");
        NotificationPopup::Show("Buy Fail!");
        return false;
    }
    eng::LogLine("SUCCESSSUCCESS", id);
    return id == ToString(expected);  // a report of another product buys nothing here
}

void RemoveAdsBought() {
    // Covers the setters below and ends with the function, so the removed adverts and the recorded
    // purchase are stored as one.
    Config::Transaction transaction;
    Config::SetRemoveAd();
    Config::SetBuyIAP(Config::IAP_ID::qv_remove_ads);
    NotificationPopup::Show("RemoveAd Success!");
}

// ---- ItemShopIAP ------------------------------------------------------------------------------

void ItemShopIAP::Start() {
    OnBuy(*this, btnBuy);
    // Remembered apart from btnBuy so that OnDestroy can look the button up through the engine and
    // skip it if it is already gone.
    hooked_.Hold(btnBuy);
    // The store may report its prices after the shop has first shown them.
    pricesListener_ = rewards::SubscribeStoreReady([this] { InitIAP(); });
    // Shows what is known now; if the price list arrives later, the subscription above runs the
    // same method again.
    InitIAP();
}

void ItemShopIAP::OnDestroy() {
    // The subscription captures this row, so it has to end with it. The id 0 stands for no
    // subscription, which also covers a row whose Start never ran.
    if (pricesListener_) rewards::UnsubscribeStoreReady(pricesListener_);
    pricesListener_ = 0;
    if (PVUIButton* b = hooked_.Get(engine()))
        b->OnPointerClickCallBack_Completed.RemoveAllListeners();
}

void ItemShopIAP::InitIAP() {
    SetText(txtPrice, rewards::PriceLabel(configPackData.idPack));
    popup::SetInteractable(btnBuy, true);
}

void ItemShopIAP::TouchBuy() {
    ShopPopup2* shop = ShopPopup2::instance;
    // A tap counts only while the shop popup is present and active; the popup then runs the
    // purchase for this pack.
    if (shop && shop->isActiveAndEnabled()) shop->TouchBuy_ShopItem(configPackData);
}

void ItemShopIAP_Item::Start() {
    // The base Start hooks the button and the price; this row adds only the item counts.
    ItemShopIAP::Start();
    InitPackIAP();
}

void ItemShopIAP_Item::InitPackIAP() {
    using Item = Config::SHOPITEM;
    const std::pair<bool, eng::Text*> rows[] = {{HasItemCoin, txtCount_ItemCoin},
                                                {HasItemUndo, txtCount_ItemUndo},
                                                {HasItemSuggest, txtCount_ItemSuggest},
                                                {HasItemShuffle, txtCount_ItemShuffle}};
    // Must keep the same order as the rows above, since one index reads both: index 1 pairs the
    // undo label with the undo count. Items the pack does not have keep their label as it is.
    const Item types[] = {Item::COIN, Item::UNDO, Item::SUGGEST, Item::SHUFFLE};
    for (size_t i = 0; i < 4; ++i)
        if (rows[i].first)
            SetText(rows[i].second,
                    popup::Times(Config::GetCountItem_Pack_ItemType(types[i], configPackData)));
}

// ---- ItemShop ---------------------------------------------------------------------------------

void ItemShop::Start() {
    OnBuy(*this, btnBuy);
    SetText(txtCounItem, popup::Times(itemShopData.countItem));
    SetText(txtPrice, std::to_string(itemShopData.price));
}

void ItemShop::TouchBuy() {
    // Having exactly the price is enough: 100 coins buy an item for 100 and leave 0. One coin less
    // is refused before anything changes.
    if (Config::currCoin < itemShopData.price) {
        NotificationPopup::Show("Not enough Coin!");
        eng::Log::Write("Not enough Coin!");
        return;
    }
    Cash();
    Config::Transaction transaction;  // the price and the goods, stored as one
    Config::SetCoin(Config::currCoin - itemShopData.price);
    Config::BuySucces_ItemShop(itemShopData);
    NotificationPopup::Show("Buy Success!");
}

// ---- ItemShop_FreeCoin ------------------------------------------------------------------------

void ItemShop_FreeCoin::Start() {
    OnBuy(*this, btnBuy);
    // The reason is worked out by a function, not fixed here, so it can follow the daily check.
    // Its text is empty while the gift can still be taken.
    if (btnBuy)
        ButtonLook::SetOffReason(btnBuy->gameObject(), [] {
            return Config::CheckDaily_FreeCoin()
                       ? std::string()
                       : std::string("Collected today \u2014 back tomorrow");
        });
    SetText(txtCounItem, std::to_string(itemShopData.countItem));
}

void ItemShop_FreeCoin::OnEnable() {
    // Checked on each enable, so a shop opened again on a new day offers the gift again.
    Init_ItemShop();
}

void ItemShop_FreeCoin::Init_ItemShop() {
    popup::SetInteractable(btnBuy, Config::CheckDaily_FreeCoin());
}

void ItemShop_FreeCoin::TouchBuy() {
    // Once a day: a tap that arrives after today's gift was taken (another row, a second tap)
    // changes nothing.
    if (!Config::CheckDaily_FreeCoin()) {
        popup::SetInteractable(btnBuy, false);
        return;
    }
    // Switched off before the gift is paid, so the button already shows it as taken.
    popup::SetInteractable(btnBuy, false);
    Cash();
    Config::Transaction transaction;  // today's gift taken and paid, stored as one
    Config::SetDaily_FreeCoin();
    Config::BuySucces_ItemShop(itemShopData);
}

// ---- ItemShop_VideoCoin -----------------------------------------------------------------------

void ItemShop_VideoCoin::Start() {
    OnBuy(*this, btnBuy);
    SetText(txtCounItem, popup::Times(itemShopData.countItem));
}

void ItemShop_VideoCoin::OnEnable() {
    Init_ItemShop();
}

void ItemShop_VideoCoin::OnDestroy() {
    // The video's answer would run on this row, so the open request is voided before the row goes
    // away.
    video_.Void();
}

void ItemShop_VideoCoin::Init_ItemShop() {
    // True when the day's allowance has not been set up yet. Later calls on the same day skip the
    // reset, so reopening the shop does not give back videos already used.
    if (Config::CheckDaily_VideoCoin()) {
        Config::Transaction transaction;  // the new day and its allowance, stored as one
        Config::SetDaily_VideoCoin();
        Config::SetDaily_VideoCoin_Count(Config::DAILY_VIDEOCOIN_MAX);
    }
    ShowCount();
}

void ItemShop_VideoCoin::ShowCount() {
    const int n = Config::GetDaily_VideoCoin_Count();
    // A count below 1 is shown as "0" and turns the button off.
    SetText(txtCountVideo, n >= 1 ? std::to_string(n) : "0");
    popup::SetInteractable(btnBuy, n >= 1);
}

void ItemShop_VideoCoin::TouchBuy() {
    // A second tap while a video is pending must not start another request, and the count is read
    // again because the button may not have been refreshed.
    if (video_.waiting() || Config::GetDaily_VideoCoin_Count() < 1) return;
    popup::SetActive(lockGroup, true);
    if (!rewards::VideoAvailable()) {
        popup::SetActive(lockGroup, false);
        NotificationPopup::Show("No Video Available!");
        return;
    }
    rewards::RequestVideo(*this, video_, [this](bool earned) {
        // The lock comes off for both outcomes; a failed video costs nothing, because the count is
        // changed only further down.
        popup::SetActive(lockGroup, false);
        if (!earned) {
            NotificationPopup::Show("Claim Reward Fail!");
            return;
        }
        Cash();
        {
            Config::Transaction transaction;  // the video used up and its coins, stored as one
            Config::SetDaily_VideoCoin();
            Config::SetDaily_VideoCoin_AddCount();
            Config::BuySucces_ItemShop(itemShopData);
        }
        // Runs after the inner block has closed the transaction, so the label and the button
        // follow the finished change.
        ShowCount();
    });
}

// ---- ItemPack ---------------------------------------------------------------------------------

void ItemPack::SetItemPack(const ConfigItemShopData& configItemShopData) {
    SetText(txtCountItem, popup::Times(configItemShopData.countItem));
}

void ItemPack::ShowItemPack() {
    // A missing view is passed over, so a pack without one simply shows nothing.
    if (PVUIView* view = popup::ViewOf(itemPackView)) view->ShowView();
}

// ---- RemoveAdButton ---------------------------------------------------------------------------

void RemoveAdButton::Start() {
    if (btnRemoveAd)
        btnRemoveAd->OnPointerClickCallBack_Completed.AddListener([this] { TouchRemoveAd(); });
    hooked_.Hold(btnRemoveAd);
    Init_Button();
}

void RemoveAdButton::Update() {
    const eng::GameObject* button = popup::ObjectOf(btnRemoveAd);
    // Adverts can also be removed by a purchase made elsewhere, so the state is polled. Once the
    // button is hidden, activeSelf is false and Config is no longer asked.
    if (button && button->activeSelf() && Config::GetRemoveAd()) Init_Button();
}

void RemoveAdButton::OnDestroy() {
    // The purchase callback captures this component, so a pending request is voided before the
    // click listeners are removed.
    purchase_.Void();
    if (PVUIButton* b = hooked_.Get(engine()))
        b->OnPointerClickCallBack_Completed.RemoveAllListeners();
}

void RemoveAdButton::Init_Button() {
    popup::SetActive(popup::ObjectOf(btnRemoveAd), !Config::GetRemoveAd());
}

void RemoveAdButton::TouchRemoveAd() {
    // The lock stays on until the answer arrives, and TakeShopAnswer takes it off.
    popup::SetActive(lockGroup, true);
    rewards::RequestPurchase(
        *this, purchase_, {Config::IAP_ID::qv_remove_ads, {}, true, false},
        [this](const std::string& id, bool success) {
            // Only a success that names this very product goes on; after anything else the button
            // stays as it was and can be tapped again.
            if (!TakeShopAnswer(lockGroup, id, success, Config::IAP_ID::qv_remove_ads)) return;
            RemoveAdsBought();
            Init_Button();
        });
}
