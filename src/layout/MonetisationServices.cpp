#include "layout/MonetisationServices.h"

#include "monetisation/AdmobManager.h"
#include "monetisation/AndroidUtils.h"
#include "monetisation/PurchaserManager.h"
#include "platform/Engine.h"
#include "progress/Config.h"

void CreateMonetisationServices(eng::Engine& engine) {
    eng::Engine::BuildScope scope(engine);
    // Each service is tested through its own instance pointer, so if one of the three exists, the
    // other two are still created.
    if (!AndroidUtils::instance)
        engine.CreateObject(std::string(AndroidUtils::kObjectName)).AddComponent<AndroidUtils>();
    if (!AdmobManager::instance) engine.CreateObject("AdmobManager").AddComponent<AdmobManager>();
    if (!PurchaserManager::instance)
        engine.CreateObject("PurchaserManager").AddComponent<PurchaserManager>();
}

eng::DesktopPlugin::Settings DesktopPluginSettings(double loadSeconds) {
    using ID = Config::IAP_ID;
    // The pointers refer to string literals, which outlive the local table.
    struct Line {
        ID id;
        const char* price;
        const char* title;  // what the pack holds, as the shop and the starter pack pay it
    };
    const Line lines[] = {
        {ID::qv_starter_bundle, "$2.99", "Starter Pack: 1000 coins, 3 of each booster, no ads"},
        {ID::qv_piggy_bank, "$1.99", "Piggy Bank: every coin saved in the bank"},
        {ID::qv_1000_coins, "$0.99", "1000 coins"},
        {ID::qv_5000_coins, "$3.99", "5000 coins"},
        {ID::qv_master_bundle, "$9.99", "Master Bundle: 3000 coins, 5 of each booster"},
        {ID::qv_mega_bundle, "$19.99", "Mega Bundle: 6000 coins, 10 of each booster"},
        {ID::qv_remove_ads, "$2.99", "Remove Ads: no more adverts between levels"},
        {ID::qv_2000_coins, "$1.99", "2000 coins"},
        {ID::qv_special_bundle, "$4.99", "Special Bundle: 1500 coins, 3 of each booster"},
    };
    eng::DesktopPlugin::Settings settings;
    // Products keep the table's order, and each id is passed on as its ToString text.
    for (const Line& line : lines)
        settings.products.push_back({std::string(ToString(line.id)), line.price, line.title});
    settings.receiver = std::string(AndroidUtils::kObjectName);
    settings.loadSeconds = loadSeconds;
    return settings;
}
