/*
 * Assembles one JSON object from the running game: progress values from Config, the board and row,
 * the active scene objects, and the feeds handed in by the caller. The scene part runs in two
 * passes: the first collects every visited object with its path and counts how often each path
 * occurs, the second filters the objects and chooses their keys. An object has the same key in
 * active, buttons, texts and rects, so a reader can join them, and the key has the form that
 * ResolvePath reads. The feeds are only read here; emptying them is left to the caller.
 */
#include "Snapshot.h"

#include <cctype>

#include <unordered_map>
#include <utility>

#include "BoardView.h"
#include "ScreenRects.h"
#include "Targets.h"
#include "board/GameLevelManager.h"
#include "platform/AnalyticsClient.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "play/GamePlayManager.h"
#include "play/PlayAreaFit.h"
#include "play/StarGroup.h"
#include "progress/Config.h"
#include "services/ItemNotification.h"

using Json = nlohmann::ordered_json;

namespace {

// The size test comes before the index, so a name equal to the prefix does not read past its end.
// "btn2" and "btn_ok" pass, "btnundo" does not. The cast is needed because islower is undefined
// for negative char values.
bool StartsWithPrefix(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return false;
    // The prefix must be a whole word of the camel-case name: "btnUndo", not "button".
    return name.size() == prefix.size() ||
           !std::islower(static_cast<unsigned char>(name[prefix.size()]));
}

// One blocking CanvasGroup anywhere from the button's own node up to the root is enough to make it
// unusable.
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
    // Returning before the children are visited prunes the whole subtree, which is how the parts
    // of a tile stay out along with the tile itself.
    if (!t.gameObject().activeInHierarchy() || IsBoardTile(t.gameObject())) return;
    f(t.gameObject());
    for (const eng::Transform* c : t.children()) ForEachActive(*c, f);
}

template <class F>
void ForEachActive(const eng::Engine& engine, F&& f) {
    for (const eng::GameObject* root : engine.Roots()) ForEachActive(root->transform(), f);
}

// A UI node with a raycast target: a tap there stops at the UI.
bool TakesTaps(const eng::GameObject& go) {
    // A node may carry several graphics, and one enabled raycast target among them is enough.
    for (const eng::Graphic* g : go.GetComponents<eng::Graphic>())
        if (g->raycastTarget && g->enabled()) return true;
    return false;
}

// The play screen's play area, the board's fit and the slot bar; empty elsewhere.
Json PlayAreaJson(const eng::Engine& engine) {
    // Each key is added on its own, so a reader must allow for gaps: without a camera "boardScale"
    // is present while "area" and "slotBar" are missing.
    Json j = Json::object();
    const PlayAreaFit* fit = engine.FindObjectOfType<PlayAreaFit>();
    if (!fit) return j;
    if (const auto r = ScreenRectOfBox(engine, fit->Area())) j["area"] = RectJson(*r);
    j["boardScale"] = fit->applied().scale;
    if (const GameLevelManager* board = GameLevelManager::instance; board && board->slotBG)
        if (const auto* bar = board->slotBG->GetComponent<eng::SpriteRenderer>();
            bar && board->slotBG->activeInHierarchy())
            if (const auto r = ScreenRectOfSprite(engine, *bar)) j["slotBar"] = RectJson(*r);
    return j;
}

Json Strings(const std::vector<std::string>& v) {
    Json a = Json::array();
    for (const auto& s : v) a.push_back(s);
    return a;
}

}  // namespace

Json AnalyticsJson(const std::string& name, const std::vector<eng::AnalyticsParameter>& params) {
    Json p = Json::object();
    // The visit stores each value under its own JSON type, so a number stays a number. If two
    // parameters share a name, the later one overwrites the earlier.
    for (const auto& param : params)
        std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
    return Json{{"name", name}, {"params", std::move(p)}};
}

// The prefixes must end at a word boundary, so "handGuild" is reported and "handle" is not.
// "Popup" and "Panel" count anywhere in the name, but only with the capital.
bool IsReportedName(std::string_view name) {
    for (std::string_view p : {"btn", "obj", "panel", "popup", "lock", "hand", "tut"})
        if (StartsWithPrefix(name, p)) return true;
    return name.find("Popup") != std::string_view::npos ||
           name.find("Panel") != std::string_view::npos;
}

Json BuildSnapshot(const eng::Engine& engine, double t, const SnapshotFeeds& feeds) {
    // ordered_json keeps insertion order, so the fields are written out in the order they are
    // assigned below.
    Json s;
    s["t"] = t;
    s["frame"] = engine.time.frameCount;
    s["scene"] = engine.activeScene();
    s["gameState"] = ToString(Config::gameState);
    // The provider is a callable that may be unset; the level then reads as 0.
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

    // Objects that share a path (the cells of a list) are told apart by their numbered path.
    std::vector<std::pair<const eng::GameObject*, std::string>> listed;
    // Counting has to finish before any key is chosen, or the first of two equal paths would be
    // taken for unique. With two active cells at "List/Cell" the count is 2, and they become
    // "List/Cell[1]" and "List/Cell[2]".
    std::unordered_map<std::string, int> uses;
    ForEachActive(engine, [&](const eng::GameObject& go) {
        listed.emplace_back(&go, go.Path());
        ++uses[listed.back().second];
    });
    Json active = Json::array(), buttons = Json::object(), texts = Json::object();
    Json rects = Json::object();
    for (auto& [go, path] : listed) {
        const auto* button = go->GetComponent<eng::Button>();
        const auto* text = go->GetComponent<eng::Text>();
        const bool reported = button || IsReportedName(go->name());
        // Texts and nodes that stop taps are kept even if their names are not reported; they then
        // appear under texts or rects but not under active.
        if (!reported && !text && !TakesTaps(*go)) continue;
        // NumberedPath goes through the siblings at each level up to the root, so it is called
        // only for paths that are really shared.
        const std::string name = uses[path] > 1 ? NumberedPath(engine, *go) : path;
        if (reported) active.push_back(name);
        if (button) buttons[name] = Interactable(*button);
        if (text) texts[name] = text->text;
        if (const auto r = ScreenRectOfNode(engine, *go)) rects[name] = RectJson(*r);
    }
    s["active"] = std::move(active);
    s["buttons"] = std::move(buttons);
    s["texts"] = std::move(texts);
    s["rects"] = std::move(rects);
    s["screen"] = {engine.input.screenWidth, engine.input.screenHeight};
    s["play"] = PlayAreaJson(engine);
    // The toasts on screen, oldest first (each destroys itself once it has floated away).
    Json toasts = Json::array();
    // A toast without a text component still adds an empty string, so the array length equals the
    // number of toasts found.
    for (const ItemNotification* toast : engine.FindObjectsOfType<ItemNotification>())
        toasts.push_back(toast->txtContent ? toast->txtContent->text : std::string());
    s["toasts"] = std::move(toasts);
    s["sounds"] = Strings(feeds.sounds);
    s["analytics"] = feeds.analytics;
    Json plugin = Json::array();
    // A call without an argument is listed with null, which keeps it distinct from a call with an
    // empty string.
    for (const auto& call : feeds.plugin)
        plugin.push_back({{"method", call.method}, {"arg", call.arg ? Json(*call.arg) : Json()}});
    s["plugin"] = std::move(plugin);
    s["log"] = Strings(feeds.log);
    return s;
}
