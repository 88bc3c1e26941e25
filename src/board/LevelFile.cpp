#include "board/LevelFile.h"

#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/Resources.h"

using nlohmann::json;

namespace {

// Thrown inside the checker only; turned into the refusal message.
struct Fault {
    std::string what;
};

[[noreturn]] void Fail(std::string what) {
    throw Fault{std::move(what)};
}

bool IsInt(const json& j) {
    return j.is_number_integer() ||
           (j.is_number_float() && j.get<double>() == std::floor(j.get<double>()));
}

const json& Require(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) Fail("missing field \"" + std::string(key) + "\"" + where);
    return *it;
}

eng::Vec2 ReadVec2(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(what + " must be two numbers [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

template <class T>
std::vector<T> ReadList(const json& cfg, const char* key, bool integers, std::vector<T> fallback) {
    auto it = cfg.find(key);
    if (it == cfg.end()) return fallback;
    const std::string what = "\"config." + std::string(key) + "\"";
    if (!it->is_array() || it->size() != fallback.size())
        Fail(what + " must be a list of " + std::to_string(fallback.size()) + " numbers");
    std::vector<T> out;
    for (const json& v : *it) {
        if (!v.is_number() || (integers && !IsInt(v)))
            Fail(what + " must hold " + (integers ? "whole numbers" : "numbers"));
        out.push_back(v.get<T>());
    }
    return out;
}

ConfigLevelGame ReadConfig(const json& cfg) {
    ConfigLevelGame c;
    if (!cfg.is_object()) Fail("\"config\" must be an object");
    if (auto it = cfg.find("timeA"); it != cfg.end()) {
        if (!it->is_number()) Fail("\"config.timeA\" must be a number");
        c.timeA = it->get<float>();
    }
    c.listScrore_Stars = ReadList<float>(cfg, "listScrore_Stars", false, c.listScrore_Stars);
    c.listRewards_CoinValue =
        ReadList<int32_t>(cfg, "listRewards_CoinValue", true, c.listRewards_CoinValue);
    c.listXReward_Value = ReadList<int32_t>(cfg, "listXReward_Value", true, c.listXReward_Value);
    c.listXReward_Percent =
        ReadList<int32_t>(cfg, "listXReward_Percent", true, c.listXReward_Percent);
    return c;
}

LevelFile Check(const json& root, int levelNumber) {
    if (!root.is_object()) Fail("the level must be a JSON object");
    LevelFile level;

    const json& items = Require(root, "items", "");
    if (!items.is_array()) Fail("\"items\" must be a list of item numbers");
    for (const json& v : items) {
        if (!IsInt(v)) Fail("\"items\" must hold whole numbers");
        const int item = v.get<int>();
        if (item < 1 || item > 20) Fail("item " + std::to_string(item) + " is outside 1...20");
        level.items.push_back(Config::ITEM_TYPE(item));
    }

    const json& floors = Require(root, "floors", "");
    if (!floors.is_array()) Fail("\"floors\" must be a list");
    if (floors.empty()) Fail("the level has no floors");
    if (floors.size() > kMaxFloors)
        Fail("the level has " + std::to_string(floors.size()) + " floors (at most " +
             std::to_string(kMaxFloors) + ")");
    for (size_t f = 0; f < floors.size(); ++f) {
        const std::string where = " in floor " + std::to_string(f);
        const json& floor = floors[f];
        if (!floor.is_object()) Fail("floor " + std::to_string(f) + " must be an object");
        LevelFloor lf;
        lf.position = ReadVec2(Require(floor, "position", where), "\"position\"" + where);
        const json& cells = Require(floor, "cells", where);
        if (!cells.is_array()) Fail("\"cells\"" + where + " must be a list");
        std::set<std::pair<int, int>> seen;
        for (const json& c : cells) {
            if (!c.is_array() || c.size() != 2 || !IsInt(c[0]) || !IsInt(c[1]))
                Fail("a cell" + where + " is not two whole numbers [x, y]");
            const Vector2Int cell{c[0].get<int>(), c[1].get<int>()};
            if (!seen.insert({cell.x, cell.y}).second)
                Fail("floor " + std::to_string(f) + " has the cell (" + std::to_string(cell.x) +
                     ", " + std::to_string(cell.y) + ") twice");
            lf.cells.push_back(cell);
        }
        level.floors.push_back(std::move(lf));
    }

    if (auto it = root.find("scale"); it != root.end()) {
        if (!it->is_number() || it->get<float>() <= 0) Fail("\"scale\" must be a positive number");
        level.scale = it->get<float>();
    }
    if (auto it = root.find("position"); it != root.end())
        level.position = ReadVec2(*it, "\"position\"");
    if (auto it = root.find("config"); it != root.end()) level.config = ReadConfig(*it);

    if (level.items.empty() && level.CellCount() > 0) Fail("the level has cells but no items");
    // The first tutorial places its three tiles on floor 1.
    if (levelNumber == 1 && level.floors.size() < 2)
        Fail("level 1 needs at least two floors (its tutorial tiles go on floor 1)");
    return level;
}

}  // namespace

int LevelFile::CellCount() const {
    int n = 0;
    for (const LevelFloor& f : floors) n += static_cast<int>(f.cells.size());
    return n;
}

std::string LevelResourcePath(int levelNumber) {
    return "NewLevel/Level" + std::to_string(levelNumber);
}

LevelLoad ParseLevelFile(std::string_view text, const std::string& fileName, int levelNumber) {
    LevelLoad out;
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        out.error = fileName + ": not valid JSON";
        return out;
    }
    try {
        out.level = Check(root, levelNumber);
    } catch (const Fault& f) {
        out.error = fileName + ": " + f.what;
    }
    return out;
}

LevelLoad LoadLevelFile(int levelNumber) {
    const std::string path = LevelResourcePath(levelNumber);
    const std::string file = eng::Resources::FilePath(path, ".json");
    if (file.empty()) {
        LevelLoad out;
        out.error = path + ".json: no such level file";
        return out;
    }
    const auto text = eng::Resources::LoadText(path);
    if (!text) {
        LevelLoad out;
        out.error = file + ": cannot be read";
        return out;
    }
    return ParseLevelFile(*text, file, levelNumber);
}
