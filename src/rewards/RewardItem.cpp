/*
 * Fills one reward display with its amount and keeps its view hidden until the popup's opening
 * sequence asks for the animation.
 */
#include "rewards/RewardItem.h"

#include "platform/UI.h"
#include "rewards/PopupSteps.h"
#include "ui/PVUIView.h"

void RewardItem::InitSpinItem(const ConfigItemShopData& _configItemShopData) {
    configItemShopData = _configItemShopData;
    if (txtCountItem) txtCountItem->text = popup::Plus(configItemShopData.countItem);
    if (view) view->gameObject().SetActive(false);
}

void RewardItem::ShowView() {
    if (view) view->ShowView();
}
