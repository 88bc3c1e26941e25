#include "Soak.h"

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BoardView.h"
#include "Driver.h"
#include "StopSignals.h"
#include "Targets.h"
#include "monetisation/StandInDialog.h"
#include "platform/Engine.h"
#include "platform/PointerDispatch.h"
#include "platform/UI.h"
#include "play/GamePlayManager.h"

namespace {

using Json = nlohmann::json;

constexpr size_t kRowCapacity = 7;
// With nothing to tap for this long the game is stuck (the longest wait of the game is a few
// seconds of animation or an advert).
constexpr double kStuckSeconds = 60;
constexpr size_t kCommandsKept = 30;
// Every scene the game has; the game is never anywhere else.
const std::set<std::string> kScenes = {"Start", "LoadScene", "Menu", "Play"};

// True when a press at the object's screen point reaches the object (or a part of it): nothing
// covers it, it is on screen and inside its scroll view's window.
bool Reachable(eng::Engine& engine, const eng::GameObject& object) {
    std::string error;
    const auto point = ScreenPointOf(engine, object, error);
    if (!point) return false;
    const eng::GameObject* hit = engine.pointers().HitTest(*point);
    for (const eng::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

class Soak {
  public:
    explicit Soak(const SoakOptions& o) : options_(o), random_(o.seed) {
        DriverOptions d;
        d.seed = o.seed;
        d.levelsDir = o.levelsDir;
        d.standIns = o.standIns;
        driver_ = std::make_unique<Driver>(d);
    }

    SoakResult Run() {
        std::string scene = options_.scene;
        if (scene.empty()) scene = driver_->engine().HasScene("Start") ? "Start" : "Play";
        if (!Command("start " + scene)) return Finish();
        // A stop signal ends the run early, like its last action: the driver (and its temporary
        // directory) goes, then the caller ends by the signal.
        for (; result_.actions < options_.actions && result_.ok() && !StopRequested();
             ++result_.actions) {
            if (!Observe()) break;
            Act();
        }
        if (result_.ok()) Observe();
        return Finish();
    }

  private:
    // Runs one line; returns the answer (empty when there was none).
    std::string Send(const std::string& line) {
        Remember(line);
        std::ostringstream out;
        driver_->Execute(line, out);
        return out.str();
    }

    // The trail of commands shown with a failure.
    void Remember(const std::string& line) {
        commands_.push_back(line);
        if (commands_.size() > kCommandsKept) commands_.pop_front();
    }

    // Runs a command that answers only on refusal. A refusal because the target moved on is
    // counted; an exception that escaped the game is a failure.
    bool Command(const std::string& line) {
        const std::string answer = Send(line);
        if (answer.empty()) return true;
        const Json j = Json::parse(answer, nullptr, false);
        const std::string error =
            j.is_object() && j.contains("error") ? j["error"].get<std::string>() : answer;
        if (error.starts_with("failed: ")) return Fail("\"" + line + "\" " + error);
        ++result_.refused;
        return true;
    }

    bool Fail(const std::string& what) {
        if (result_.failure.empty()) result_.failure = what;
        return false;
    }

    // Reads the snapshot and checks every invariant.
    bool Observe() {
        const std::string answer = Send("state");
        state_ = Json::parse(answer, nullptr, false);
        if (!state_.is_object() || !state_.contains("frame")) return Fail("no snapshot: " + answer);
        const double t = state_["t"].get<double>();
        result_.simulatedSeconds = t;

        const std::string scene = state_["scene"];
        if (!kScenes.contains(scene))
            return Fail("the game is in no scene of its own: \"" + scene + "\"");
        if (scene != scene_) {
            scene_ = scene;
            ++result_.scenes;
            if (std::find(result_.scenesSeen.begin(), result_.scenesSeen.end(), scene) ==
                result_.scenesSeen.end())
                result_.scenesSeen.push_back(scene);
        }
        const std::string gameState = state_["gameState"];
        if (gameState != gameState_) {
            // The menu's reward popups use WIN as well; only a level ends in a win or a loss.
            if (scene == "Play" && gameState == "WIN") ++result_.wins;
            if (scene == "Play" && gameState == "LOSE") ++result_.losses;
            gameState_ = gameState;
        }
        for (const auto& line : state_["log"]) {
            const std::string l = line.get<std::string>();
            if (l.find("A timed sequence of") != std::string::npos) return Fail("game: " + l);
        }

        if (!CheckCoveredScore(scene)) return false;

        if (state_["coins"].get<int64_t>() < 0) return Fail("coins went negative");
        if (state_["piggyBank"].get<int64_t>() < 0) return Fail("the piggy bank went negative");
        for (const auto& [name, count] : state_["boosters"].items())
            if (count.get<int64_t>() < 0) return Fail("booster " + name + " went negative");

        const Json& board = state_["board"];
        const Json& row = state_["row"];
        if (row.size() > kRowCapacity)
            return Fail("the row holds " + std::to_string(row.size()) + " tiles");
        std::set<std::string> names;
        std::map<int, int> perItem;
        bool settled = gameState == "PLAYING";
        for (const Json* list : {&board, &row})
            for (const auto& tile : *list) {
                if (!names.insert(tile["name"].get<std::string>()).second)
                    return Fail("tile " + tile["name"].get<std::string>() + " is in two places");
                ++perItem[tile["item"].get<int>()];
                const std::string s = tile["state"];
                settled = settled && (s == (list == &board ? "FLOOR" : "SLOT"));
            }
        // Between matches (nothing flying, nothing vanishing) every item is there in threes.
        if (settled)
            for (const auto& [item, count] : perItem)
                if (count % 3 != 0)
                    return Fail("item " + std::to_string(item) + " has " + std::to_string(count) +
                                " tiles on the board and in the row");

        if (!CheckStandIn(t)) return false;
        FindTargets();
        if (!tiles_.empty() || !buttons_.empty() || !sharedButtons_.empty()) lastTappable_ = t;
        if (t - lastTappable_ > kStuckSeconds)
            return Fail("nothing to tap for " + std::to_string(int(t - lastTappable_)) + " s in " +
                        scene + " (" + gameState + ")");
        return true;
    }

    // The star score never falls while a popup of the play scene covers the board: seen covered
    // at two snapshots in a row of the same play scene, it is no lower at the second.
    bool CheckCoveredScore(const std::string& scene) {
        const GamePlayManager* play = scene == "Play" ? GamePlayManager::instance : nullptr;
        const Json* star =
            state_.contains("star") && state_["star"].is_object() ? &state_["star"] : nullptr;
        if (!play || !star || !play->IsCovered()) {
            coveredPlay_ = {};
            return true;
        }
        const double score = (*star)["score"].get<double>();
        const eng::ObjectHandle handle = play->gameObject().handle();
        if (handle == coveredPlay_ && score < coveredScore_)
            return Fail("the star score fell from " + std::to_string(coveredScore_) + " to " +
                        std::to_string(score) + " behind a popup (" +
                        state_["gameState"].get<std::string>() + ")");
        coveredPlay_ = handle;
        coveredScore_ = score;
        ++result_.coveredChecks;
        return true;
    }

    // A stand-in advert or purchase dialog closes when its button is tapped or Escape is
    // pressed, and none stays open for long while the soak keeps tapping what it can reach.
    bool CheckStandIn(double t) {
        const StandInDialog* open = driver_->engine().FindObjectOfType<StandInDialog>();
        const eng::ObjectHandle handle = open ? open->gameObject().handle() : eng::ObjectHandle{};
        if (open && handle == closeAsked_)
            return Fail("the stand-in " + open->gameObject().name() +
                        " stayed open after it was closed");
        closeAsked_ = {};
        if (!open) return true;
        if (handle != standIn_) {
            standIn_ = handle;
            standInSince_ = t;
            ++result_.standIns;
        }
        if (t - standInSince_ > kStuckSeconds)
            return Fail("the stand-in " + open->gameObject().name() + " has been open for " +
                        std::to_string(int(t - standInSince_)) + " s");
        return true;
    }

    // Sorts what is on screen into what a tap reaches and works (the usual targets) and the rest
    // (covered, off screen, switched off, or a path shared by several objects).
    void FindTargets() {
        eng::Engine& engine = driver_->engine();
        std::map<std::string, const eng::GameObject*> byPath, tilesByName;
        std::vector<std::pair<std::string, const eng::GameObject*>> all;
        std::set<std::string> shared;
        engine.ForEachObject([&](eng::GameObject& go) {
            if (!go.activeInHierarchy()) return;
            if (go.GetComponent<eng::Button>()) {
                const auto& [path, object] = all.emplace_back(go.Path(), &go);
                if (!byPath.emplace(path, object).second) shared.insert(path);
            } else if (IsBoardTile(go)) {
                tilesByName.emplace(go.name(), &go);
            }
        });
        tiles_.clear();
        otherTiles_.clear();
        for (const auto& tile : state_["board"]) {
            const std::string name = tile["name"];
            const auto it = tilesByName.find(name);
            const bool reached = tile["touchable"].get<bool>() && it != tilesByName.end() &&
                                 Reachable(engine, *it->second);
            (reached ? tiles_ : otherTiles_).push_back(name);
        }
        buttons_.clear();
        otherButtons_.clear();
        sharedButtons_.clear();
        std::set<std::string>& seen = result_.buttonsSeen[scene_];
        for (const auto& [path, interactable] : state_["buttons"].items()) {
            seen.insert(path);
            const auto it = byPath.find(path);
            if (shared.contains(path)) continue;
            const bool reached =
                interactable.get<bool>() && it != byPath.end() && Reachable(engine, *it->second);
            (reached ? buttons_ : otherButtons_).push_back(path);
        }
        // Copies of one template (the cells of a list) share their path: the driver cannot name
        // them, so a finger's tap at the point goes to the engine itself.
        for (const auto& [path, object] : all)
            if (shared.contains(path) && Reachable(engine, *object))
                sharedButtons_.push_back(object);
    }

    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(random_)];
    }
    int Roll(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    // Taps the object at its screen point, as the driver's `tap` does, and runs that frame.
    void TapAt(const eng::GameObject& object) {
        eng::Engine& engine = driver_->engine();
        std::string error;
        const auto point = ScreenPointOf(engine, object, error);
        result_.buttonsTapped[scene_].insert(object.Path());
        Remember("# a tap at " + object.Path());
        for (const auto kind : {eng::PointerEvent::Kind::Down, eng::PointerEvent::Kind::Up})
            engine.input.Push(eng::PointerEvent{kind, 0, *point, false});
        Command("frames 1");
    }

    // A finger pressed on one target, moved to another and lifted there: a drag where a list
    // scrolls, a press given up elsewhere.
    void Drag(const std::string& from, const std::string& to) {
        if (Command("press " + from) && Command("move " + to)) Command("release " + to);
    }

    void Tap(const std::string& path, bool reached) {
        result_.buttonsTapped[scene_].insert(path);
        // A stand-in's own buttons close it (the advert's close button once its countdown ran).
        if (reached && path.starts_with("StandIn")) closeAsked_ = standIn_;
        Command("tap " + path);
    }

    void Act() {
        const int roll = Roll(0, 99);
        if (roll < 45 && !tiles_.empty()) return void(Command("tap tile " + Pick(tiles_)));
        if (roll < 50 && !otherTiles_.empty())
            return void(Command("tap tile " + Pick(otherTiles_)));
        if (roll < 75 && !buttons_.empty()) return Tap(Pick(buttons_), true);
        if (roll < 77 && !otherButtons_.empty()) return Tap(Pick(otherButtons_), false);
        if (roll < 80 && !sharedButtons_.empty()) return TapAt(*Pick(sharedButtons_));
        if (roll < 81 && !buttons_.empty()) return Drag(Pick(buttons_), Pick(buttons_));
        if (roll < 84) {
            // Escape closes a stand-in before anything of the game hears it.
            if (driver_->engine().FindObjectOfType<StandInDialog>()) closeAsked_ = standIn_;
            return void(Command("back"));
        }
        if (roll < 86) return void(Command("clock +" + std::to_string(Roll(1, 2 * 86400))));
        if (roll < 88)
            return void(Command(std::string("ads ") +
                                Pick(std::vector<const char*>{"fill", "nofill", "fail"})));
        if (roll < 90) return void(Command(std::string("store ") + (Roll(0, 1) ? "ok" : "fail")));
        if (roll < 95) return void(Command("frames " + std::to_string(Roll(1, 30))));
        // A finger in place of the mouse, or back: hover and touch counts differ.
        if (roll < 96) return void(Command(std::string("touch ") + (Roll(0, 1) ? "on" : "off")));
        Command("wait " + std::to_string(Roll(1, 30) / 10.0));
    }

    SoakResult Finish() {
        if (!result_.ok()) result_.lastCommands.assign(commands_.begin(), commands_.end());
        return result_;
    }

    SoakOptions options_;
    std::mt19937_64 random_;
    std::unique_ptr<Driver> driver_;
    SoakResult result_;
    std::deque<std::string> commands_;
    Json state_;
    std::string scene_, gameState_;
    std::vector<std::string> tiles_, otherTiles_, buttons_, otherButtons_;
    std::vector<const eng::GameObject*> sharedButtons_;  // valid until the next command runs
    double lastTappable_ = 0;
    eng::ObjectHandle standIn_, closeAsked_;  // the open stand-in; the one told to close
    // The play screen seen covered by a popup at the last snapshot, and its star score then.
    eng::ObjectHandle coveredPlay_;
    double coveredScore_ = 0;
    double standInSince_ = 0;
};

}  // namespace

SoakResult RunSoak(const SoakOptions& options) {
    return Soak(options).Run();
}
