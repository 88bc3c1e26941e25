#include "layout/MonetisationServices.h"

#include "monetisation/AdmobManager.h"
#include "monetisation/AndroidUtils.h"
#include "monetisation/PurchaserManager.h"
#include "platform/Engine.h"
#include "progress/Config.h"

void CreateMonetisationServices(eng::Engine& engine) {
    eng::Engine::BuildScope scope(engine);
    if (!AndroidUtils::instance)
        engine.CreateObject(std::string(AndroidUtils::kObjectName)).AddComponent<AndroidUtils>();
    if (!AdmobManager::instance) engine.CreateObject("AdmobManager").AddComponent<AdmobManager>();
    if (!PurchaserManager::instance)
        engine.CreateObject("PurchaserManager").AddComponent<PurchaserManager>();
}

eng::DesktopPlugin::Settings DesktopPluginSettings(double loadSeconds) {
    using ID = Config::IAP_ID;
    const std::pair<ID, const char*> prices[] = {
        {ID::qv_starter_bundle, "$2.99"}, {ID::qv_piggy_bank, "$1.99"},
        {ID::qv_1000_coins, "$0.99"},     {ID::qv_5000_coins, "$3.99"},
        {ID::qv_master_bundle, "$9.99"},  {ID::qv_mega_bundle, "$19.99"},
        {ID::qv_remove_ads, "$2.99"},     {ID::qv_2000_coins, "$1.99"},
        {ID::qv_special_bundle, "$4.99"},
    };
    eng::DesktopPlugin::Settings settings;
    for (const auto& [id, price] : prices)
        settings.products.push_back({std::string(ToString(id)), price});
    settings.receiver = std::string(AndroidUtils::kObjectName);
    settings.loadSeconds = loadSeconds;
    return settings;
}
