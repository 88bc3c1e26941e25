#include "Snapshot.h"

#include <cctype>

#include "BoardView.h"
#include "platform/AnalyticsClient.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "play/GamePlayManager.h"
#include "play/StarGroup.h"
#include "progress/Config.h"
#include "services/ItemNotification.h"

using Json = nlohmann::ordered_json;

namespace {

bool StartsWithPrefix(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return false;
    // The prefix must be a whole word of the camel-case name: "btnUndo", not "button".
    return name.size() == prefix.size() ||
           !std::islower(static_cast<unsigned char>(name[prefix.size()]));
}

bool Interactable(const eng::Button& b) {
    if (!b.interactable || !b.enabled()) return false;
    for (const eng::Transform* t = &b.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<eng::CanvasGroup>(); g && !g->interactable)
            return false;
    return true;
}

// Active objects depth first in child order, the order a reader of the scene expects. Tiles are
// reported under `board` and `row`; their parts are left out.
template <class F>
void ForEachActive(const eng::Transform& t, F& f) {
    if (!t.gameObject().activeInHierarchy() || IsBoardTile(t.gameObject())) return;
    f(t.gameObject());
    for (const eng::Transform* c : t.children()) ForEachActive(*c, f);
}

template <class F>
void ForEachActive(const eng::Engine& engine, F&& f) {
    for (const eng::GameObject* root : engine.Roots()) ForEachActive(root->transform(), f);
}

Json Strings(const std::vector<std::string>& v) {
    Json a = Json::array();
    for (const auto& s : v) a.push_back(s);
    return a;
}

}  // namespace

Json AnalyticsJson(const std::string& name, const std::vector<eng::AnalyticsParameter>& params) {
    Json p = Json::object();
    for (const auto& param : params)
        std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
    return Json{{"name", name}, {"params", std::move(p)}};
}

bool IsReportedName(std::string_view name) {
    for (std::string_view p : {"btn", "obj", "panel", "popup", "lock", "hand", "tut"})
        if (StartsWithPrefix(name, p)) return true;
    return name.find("Popup") != std::string_view::npos ||
           name.find("Panel") != std::string_view::npos;
}

Json BuildSnapshot(const eng::Engine& engine, double t, const SnapshotFeeds& feeds) {
    Json s;
    s["t"] = t;
    s["frame"] = engine.time.frameCount;
    s["scene"] = engine.activeScene();
    s["gameState"] = ToString(Config::gameState);
    s["level"] = Config::playingLevelProvider ? Config::playingLevelProvider() : 0;
    s["currLevel"] = Config::currLevel;
    s["coins"] = Config::currCoin;
    Json boosters;
    for (auto type : {Config::ITEMHELP_TYPE::UNDO, Config::ITEMHELP_TYPE::SUGGEST,
                      Config::ITEMHELP_TYPE::SHUFFLE})
        boosters[std::string(ToString(type))] = Config::GetCount_ItemHelp(type);
    s["boosters"] = std::move(boosters);
    s["piggyBank"] = Config::currPiggyBankCoin;
    s["chestStars"] = Config::GetChestCountStar();
    s["board"] = BoardJson(engine);
    s["row"] = RowJson(engine);
    Json star = Json::object();  // empty outside the play screen
    if (const GamePlayManager* play = GamePlayManager::instance; play && play->starGroup) {
        star["score"] = play->starGroup->score;
        star["currStar"] = play->starGroup->currStar;
    }
    s["star"] = std::move(star);

    Json active = Json::array(), buttons = Json::object(), texts = Json::object();
    ForEachActive(engine, [&](const eng::GameObject& go) {
        const auto* button = go.GetComponent<eng::Button>();
        if (button || IsReportedName(go.name())) active.push_back(go.Path());
        if (button) buttons[go.Path()] = Interactable(*button);
        if (const auto* text = go.GetComponent<eng::Text>()) texts[go.Path()] = text->text;
    });
    s["active"] = std::move(active);
    s["buttons"] = std::move(buttons);
    s["texts"] = std::move(texts);
    // The toasts on screen, oldest first (each destroys itself once it has floated away).
    Json toasts = Json::array();
    for (const ItemNotification* toast : engine.FindObjectsOfType<ItemNotification>())
        toasts.push_back(toast->txtContent ? toast->txtContent->text : std::string());
    s["toasts"] = std::move(toasts);
    s["sounds"] = Strings(feeds.sounds);
    s["analytics"] = feeds.analytics;
    Json plugin = Json::array();
    for (const auto& call : feeds.plugin)
        plugin.push_back({{"method", call.method}, {"arg", call.arg ? Json(*call.arg) : Json()}});
    s["plugin"] = std::move(plugin);
    s["log"] = Strings(feeds.log);
    return s;
}
