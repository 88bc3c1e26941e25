#include "Soak.h"

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Driver.h"
#include "platform/Engine.h"

namespace {

using Json = nlohmann::json;

constexpr size_t kRowCapacity = 7;
// With nothing to tap for this long the game is stuck (the longest wait of the game is a few
// seconds of animation or an advert).
constexpr double kStuckSeconds = 60;
constexpr size_t kCommandsKept = 30;

class Soak {
  public:
    explicit Soak(const SoakOptions& o) : options_(o), random_(o.seed) {
        DriverOptions d;
        d.seed = o.seed;
        d.levelsDir = o.levelsDir;
        driver_ = std::make_unique<Driver>(d);
    }

    SoakResult Run() {
        std::string scene = options_.scene;
        if (scene.empty()) scene = driver_->engine().HasScene("Start") ? "Start" : "Play";
        if (!Command("start " + scene)) return Finish();
        // Escape (the driver's `back`) is used only where the driver has it.
        escape_ = Send("back").find("unknown command") == std::string::npos;
        for (; result_.actions < options_.actions && result_.ok(); ++result_.actions) {
            if (!Observe()) break;
            Act();
        }
        if (result_.ok()) Observe();
        return Finish();
    }

  private:
    // Runs one line; returns the answer (empty when there was none).
    std::string Send(const std::string& line) {
        commands_.push_back(line);
        if (commands_.size() > kCommandsKept) commands_.pop_front();
        std::ostringstream out;
        driver_->Execute(line, out);
        return out.str();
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
        if (scene != scene_) {
            scene_ = scene;
            ++result_.scenes;
            if (std::find(result_.scenesSeen.begin(), result_.scenesSeen.end(), scene) ==
                result_.scenesSeen.end())
                result_.scenesSeen.push_back(scene);
        }
        const std::string gameState = state_["gameState"];
        if (gameState != gameState_) {
            if (gameState == "WIN") ++result_.wins;
            if (gameState == "LOSE") ++result_.losses;
            gameState_ = gameState;
        }
        for (const auto& line : state_["log"]) {
            const std::string l = line.get<std::string>();
            if (l.find("A timed sequence of") != std::string::npos) return Fail("game: " + l);
        }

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

        tappableTiles_.clear();
        otherTiles_.clear();
        for (const auto& tile : board)
            (tile["touchable"].get<bool>() ? tappableTiles_ : otherTiles_).push_back(tile["name"]);
        buttons_.clear();
        disabledButtons_.clear();
        for (const auto& [path, interactable] : state_["buttons"].items())
            (interactable.get<bool>() ? buttons_ : disabledButtons_).push_back(path);
        if (!tappableTiles_.empty() || !buttons_.empty()) lastTappable_ = t;
        if (t - lastTappable_ > kStuckSeconds)
            return Fail("nothing to tap for " + std::to_string(int(t - lastTappable_)) + " s in " +
                        scene + " (" + gameState + ")");
        return true;
    }

    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(random_)];
    }
    int Roll(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    void Tap(const std::string& path) {
        if (std::find(result_.buttonsTapped.begin(), result_.buttonsTapped.end(), path) ==
            result_.buttonsTapped.end())
            result_.buttonsTapped.push_back(path);
        Command("tap " + path);
    }

    void Act() {
        const int roll = Roll(0, 99);
        if (roll < 45 && !tappableTiles_.empty())
            return void(Command("tap tile " + Pick(tappableTiles_)));
        if (roll < 50 && !otherTiles_.empty())
            return void(Command("tap tile " + Pick(otherTiles_)));
        if (roll < 75 && !buttons_.empty()) return Tap(Pick(buttons_));
        if (roll < 77 && !disabledButtons_.empty()) return Tap(Pick(disabledButtons_));
        if (roll < 80 && escape_) return void(Command("back"));
        if (roll < 82) return void(Command("clock +" + std::to_string(Roll(1, 2 * 86400))));
        if (roll < 84)
            return void(Command(std::string("ads ") +
                                Pick(std::vector<const char*>{"fill", "nofill", "fail"})));
        if (roll < 86) return void(Command(std::string("store ") + (Roll(0, 1) ? "ok" : "fail")));
        if (roll < 93) return void(Command("frames " + std::to_string(Roll(1, 30))));
        Command("wait " + std::to_string(Roll(1, 30) / 10.0));
    }

    SoakResult Finish() {
        if (!result_.ok()) result_.lastCommands.assign(commands_.begin(), commands_.end());
        std::sort(result_.buttonsTapped.begin(), result_.buttonsTapped.end());
        return result_;
    }

    SoakOptions options_;
    std::mt19937_64 random_;
    std::unique_ptr<Driver> driver_;
    SoakResult result_;
    std::deque<std::string> commands_;
    Json state_;
    std::string scene_, gameState_;
    std::vector<std::string> tappableTiles_, otherTiles_, buttons_, disabledButtons_;
    double lastTappable_ = 0;
    bool escape_ = false;
};

}  // namespace

SoakResult RunSoak(const SoakOptions& options) {
    return Soak(options).Run();
}
