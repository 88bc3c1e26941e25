/*
 * Turns JSON text into a LevelFile, or into a refusal that names the file and the fault. Both ways
 * in, LoadLevelFile with its resource lookup and ReadLevelFileAt with a given path, end in
 * ParseLevelFile, which limits size and nesting, parses, and then runs Check. Check and its
 * helpers stop at the first problem by throwing Fault; ParseLevelFile catches it, so callers see
 * only a LevelLoad. Size is tested on disk as well as on the text, because a file may change or
 * refuse to be measured in between.
 */
#include "board/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <type_traits>
#include <utility>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "rules/JsonNesting.h"
#include "rules/LevelLimits.h"

using nlohmann::json;
using namespace rules;

namespace {

// Thrown inside the checker only; turned into the refusal message.
struct Fault {
    std::string what;
};

[[noreturn]] void Fail(std::string what) {
    throw Fault{std::move(what)};
}

// A whole number inside [lo, hi]. Integers are checked as 64-bit values and floats before any
// conversion, so 4294967297 or 1e20 are refused rather than wrapped; a whole float (2.0) counts.
// The refusal names the value as the file wrote it.
std::optional<int64_t> WholeNumber(const json& j) {
    // Unsigned comes first because the library's is_number_integer is true for unsigned values
    // too, and reading one above INT64_MAX as signed would wrap.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return INT64_MAX;  // out of any range we take
        return static_cast<int64_t>(u);
    }
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
        // Both bounds lie inside the 64-bit range (about 9.22e18 either way), so the cast below is
        // defined; the extremes returned instead are meant to fail the caller's range check.
        if (d < -9.0e18) return INT64_MIN;
        if (d > 9.0e18) return INT64_MAX;
        return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

// Two refusals: notWhole for 2.5 or text, and a built one for the range, where outside "item" with
// 25 in 1 to 20 reads "item 25 is outside 1...20". The bounds must fit an int, because the result
// is narrowed after the check.
int ReadInt(const json& j, int64_t lo, int64_t hi, const std::string& notWhole,
            const std::string& outside) {
    const std::optional<int64_t> n = WholeNumber(j);
    if (!n) Fail(notWhole);
    if (*n < lo || *n > hi)
        Fail(outside + " " + eng::Excerpt(j.dump()) + " is outside " + std::to_string(lo) + "..." +
             std::to_string(hi));
    return static_cast<int>(*n);
}

// A number that stays finite as a float (1e300 would become infinity).
std::optional<float> FiniteFloat(const json& j) {
    if (!j.is_number()) return std::nullopt;
    const float f = j.get<float>();
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

std::string Number(float f) {
    std::ostringstream s;
    s << f;
    return s.str();
}

// A number within [lo, hi]; `what` names it in the refusal.
float ReadFloat(const json& j, float lo, float hi, const std::string& what) {
    if (!j.is_number()) Fail(what + " must be a number, not " + eng::Excerpt(j.dump()));
    // The value is a number by now, so an empty result means it overflowed a float, and it is
    // refused as out of range.
    const std::optional<float> f = FiniteFloat(j);
    if (!f || *f < lo || *f > hi)
        Fail(what + " " + eng::Excerpt(j.dump()) + " is outside " + Number(lo) + "..." +
             Number(hi));
    return *f;
}

// The returned reference points into obj, which must outlive it. The last argument ends the
// message: empty at the top level, or like " in floor 2".
const json& Require(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) Fail("missing field \"" + std::string(key) + "\"" + where);
    return *it;
}

eng::Vec2 ReadVec2(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(what + " must be two numbers [x, y]");
    const std::optional<float> x = FiniteFloat(j[0]), y = FiniteFloat(j[1]);
    // The limits themselves are allowed, and a number too big for a float counts as outside.
    if (!x || !y || std::abs(*x) > kMaxPosition || std::abs(*y) > kMaxPosition)
        Fail(what + " " + eng::Excerpt(j.dump()) + " is outside -" + Number(kMaxPosition) + "..." +
             Number(kMaxPosition) + " on an axis");
    return {*x, *y};
}

// A list of exactly as many numbers as `fallback` holds, each within [lo, hi]; absent, the
// fallback.
template <class T>
std::vector<T> ReadList(const json& cfg, const char* key, std::vector<T> fallback, T lo, T hi) {
    constexpr bool integers = std::is_integral_v<T>;
    auto it = cfg.find(key);
    if (it == cfg.end()) return fallback;
    const std::string what = "\"config." + std::string(key) + "\"";
    if (!it->is_array() || it->size() != fallback.size())
        Fail(what + " must be a list of " + std::to_string(fallback.size()) + " numbers");
    std::vector<T> out;
    const std::string notNumbers = what + " must hold " + (integers ? "whole numbers" : "numbers");
    for (const json& v : *it) {
        if constexpr (integers) {
            out.push_back(static_cast<T>(ReadInt(v, lo, hi, notNumbers, what + " value")));
        } else {
            // Checked here so a wrong type gets the list's own message instead of ReadFloat's.
            if (!v.is_number()) Fail(notNumbers);
            out.push_back(ReadFloat(v, lo, hi, what + " value"));
        }
    }
    return out;
}

ConfigLevelGame ReadConfig(const json& cfg) {
    // Starts from the defaults and hands each list to ReadList as the fallback, so an absent key
    // keeps its default and a given list must match the default's length.
    ConfigLevelGame c;
    if (!cfg.is_object()) Fail("\"config\" must be an object");
    if (auto it = cfg.find("timeA"); it != cfg.end())
        c.timeA = ReadFloat(*it, 0, kMaxGraceSeconds, "\"config.timeA\"");
    c.listScrore_Stars =
        ReadList<float>(cfg, "listScrore_Stars", c.listScrore_Stars, 0, kMaxStarScore);
    // Equal neighbours pass: 10, 10 is accepted and 10, 5 refused.
    if (!std::is_sorted(c.listScrore_Stars.begin(), c.listScrore_Stars.end()))
        Fail(
            "\"config.listScrore_Stars\" must not go down (each star needs at least the score of "
            "the one before)");
    c.listRewards_CoinValue =
        ReadList<int32_t>(cfg, "listRewards_CoinValue", c.listRewards_CoinValue, 0, kMaxReward);
    c.listXReward_Value =
        ReadList<int32_t>(cfg, "listXReward_Value", c.listXReward_Value, 0, kMaxReward);
    c.listXReward_Percent =
        ReadList<int32_t>(cfg, "listXReward_Percent", c.listXReward_Percent, 0, kMaxPercent);
    return c;
}

// A floor wider or taller than kMaxFloorSpan cells cannot be a real board (the widest shipped
// floor is about a dozen cells) and would make the cell grid needlessly large.
void CheckSpan(const std::vector<Vector2Int>& cells, size_t floor) {
    // On an empty list minmax_element returns the end, which must not be dereferenced.
    if (cells.empty()) return;
    auto [xMin, xMax] =
        std::minmax_element(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.x < b.x; });
    auto [yMin, yMax] =
        std::minmax_element(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.y < b.y; });
    // Both end cells count: x from -2 to 3 spans 6.
    const int across = xMax->x - xMin->x + 1, down = yMax->y - yMin->y + 1;
    if (across > kMaxFloorSpan || down > kMaxFloorSpan)
        Fail("floor " + std::to_string(floor) + " spans " + std::to_string(across) + " x " +
             std::to_string(down) + " cells (at most " + std::to_string(kMaxFloorSpan) +
             " either way)");
}

// Checks in order and stops at the first fault, so a level comes back only when everything has
// passed. Unknown fields are not looked at.
LevelFile Check(const json& root, int levelNumber) {
    if (!root.is_object()) Fail("the level must be a JSON object");
    LevelFile level;

    const json& items = Require(root, "items", "");
    if (!items.is_array()) Fail("\"items\" must be a list of item numbers");
    if (items.size() > kMaxItemKinds)
        Fail("\"items\" lists " + std::to_string(items.size()) + " items (at most " +
             std::to_string(kMaxItemKinds) + ", one per kind)");
    for (const json& v : items) {
        const int item = ReadInt(v, 1, kMaxItemKinds, "\"items\" must hold whole numbers", "item");
        level.items.push_back(Config::ITEM_TYPE(item));
    }

    const json& floors = Require(root, "floors", "");
    if (!floors.is_array()) Fail("\"floors\" must be a list");
    if (floors.empty()) Fail("the level has no floors");
    if (floors.size() > kMaxFloors)
        Fail("the level has " + std::to_string(floors.size()) + " floors (at most " +
             std::to_string(kMaxFloors) + ")");
    size_t tiles = 0;
    for (size_t f = 0; f < floors.size(); ++f) {
        const std::string where = " in floor " + std::to_string(f);
        const json& floor = floors[f];
        if (!floor.is_object()) Fail("floor " + std::to_string(f) + " must be an object");
        LevelFloor lf;
        lf.position = ReadVec2(Require(floor, "position", where), "\"position\"" + where);
        const json& cells = Require(floor, "cells", where);
        if (!cells.is_array()) Fail("\"cells\"" + where + " must be a list");
        // Added before the cells are read, so a level over the limit is refused without walking
        // the floor that breaks it.
        tiles += cells.size();
        if (tiles > kMaxLevelTiles)
            Fail("the level has more than " + std::to_string(kMaxLevelTiles) + " tiles");
        // One set per floor: the same cell may appear on different floors, as stacked tiles do,
        // but not twice on one.
        std::set<std::pair<int, int>> seen;
        const std::string notCell = "a cell" + where + " is not two whole numbers [x, y]";
        for (const json& c : cells) {
            if (!c.is_array() || c.size() != 2) Fail(notCell);
            const std::string outside = "cell " + eng::Excerpt(c.dump()) + where + ": coordinate";
            const Vector2Int cell{
                ReadInt(c[0], -kMaxCellCoordinate, kMaxCellCoordinate, notCell, outside),
                ReadInt(c[1], -kMaxCellCoordinate, kMaxCellCoordinate, notCell, outside)};
            if (!seen.insert({cell.x, cell.y}).second)
                Fail("floor " + std::to_string(f) + " has the cell (" + std::to_string(cell.x) +
                     ", " + std::to_string(cell.y) + ") twice");
            lf.cells.push_back(cell);
        }
        // A floor without cells passes; only a level with no tiles at all is refused, further
        // down.
        CheckSpan(lf.cells, f);
        level.floors.push_back(std::move(lf));
    }

    // These three may be left out, and the level then keeps its default for each.
    if (auto it = root.find("scale"); it != root.end())
        level.scale = ReadFloat(*it, kMinScale, kMaxScale, "\"scale\"");
    if (auto it = root.find("position"); it != root.end())
        level.position = ReadVec2(*it, "\"position\"");
    if (auto it = root.find("config"); it != root.end()) level.config = ReadConfig(*it);

    // A board that cannot be cleared in triples would never start, an empty one never end.
    if (tiles == 0) Fail("the level has no tiles");
    if (level.items.empty()) Fail("the level has cells but no items");
    // Counted over the whole level, not per floor: floors of 4 and 5 make 9 and pass, 4 and 6 make
    // 10 and fail.
    if (tiles % 3 != 0)
        Fail("the level has " + std::to_string(tiles) +
             " tiles, which cannot be cleared in threes (a multiple of three is needed)");
    // The first tutorial places its three tiles on floor 1.
    if (levelNumber == 1 && level.floors.size() < 2)
        Fail("level 1 needs at least two floors (its tutorial tiles go on floor 1)");
    return level;
}

std::string TooLarge(uintmax_t bytes) {
    return "the file has " + std::to_string(bytes) + " bytes (a level has at most " +
           std::to_string(kMaxLevelFileBytes) + ")";
}

// What stands at a level's path that is no regular file, so that the message says what it is.
std::string NotALevelFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // symlink_status looks at the path itself and status at what a link leads to. Nothing at the
    // first means no file; a link whose target is missing passes it and shows up as not_found in
    // the second.
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found) return "no such level file";
    const fs::file_status target = fs::status(path, ec);
    if (ec == std::errc::too_many_symbolic_link_levels) return "is a symbolic link loop";
    if (ec && ec != std::errc::no_such_file_or_directory)
        return "cannot be looked at: " + ec.message();
    switch (target.type()) {
        case fs::file_type::not_found:
            return "is a symbolic link to a file that does not exist";
        case fs::file_type::directory:
            return "is a directory, not a level file";
        case fs::file_type::fifo:
            return "is a named pipe, not a level file";
        case fs::file_type::block:
        case fs::file_type::character:
            return "is a device, not a level file";
        case fs::file_type::socket:
            return "is a socket, not a level file";
        default:
            return "is not a regular file";
    }
}

}  // namespace

int LevelFile::CellCount() const {
    int n = 0;
    for (const LevelFloor& f : floors) n += static_cast<int>(f.cells.size());
    return n;
}

LevelLoad LevelLoad::Refused(const std::string& file, const std::string& fault) {
    // The level stays default-built; error joins the parts that file and fault also keep apart, as
    // in "Level3.json: not valid JSON".
    LevelLoad out;
    out.error = file + ": " + fault;
    out.file = file;
    out.fault = fault;
    return out;
}

std::string LevelResourcePath(int levelNumber) {
    return "NewLevel/Level" + std::to_string(levelNumber);
}

LevelLoad ParseLevelFile(std::string_view text, const std::string& fileName, int levelNumber) {
    // Size and nesting are checked on the raw text, so an oversized or very deep file is turned
    // away before a JSON tree is built.
    if (text.size() > kMaxLevelFileBytes)
        return LevelLoad::Refused(fileName, TooLarge(text.size()));
    if (const int depth = JsonNestingDepth(text); depth > kMaxJsonDepth)
        return LevelLoad::Refused(fileName, "nested " + std::to_string(depth) +
                                                " deep (a level nests at most " +
                                                std::to_string(kMaxJsonDepth) + ")");
    // With exceptions off, bad JSON comes back as a discarded value, which has to be tested before
    // use.
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return LevelLoad::Refused(fileName, "not valid JSON");
    try {
        LevelLoad out;
        out.level = Check(root, levelNumber);
        return out;
    } catch (const Fault& f) {
        return LevelLoad::Refused(fileName, f.what);
    }
}

LevelLoad ReadLevelFileAt(const std::string& file, int levelNumber) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return LevelLoad::Refused(file, NotALevelFile(file));
    // If the size cannot be measured the file is still read; the bounded read below keeps the
    // limit.
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxLevelFileBytes)
        return LevelLoad::Refused(file, TooLarge(size));
    std::ifstream in(file, std::ios::binary);
    if (!in) return LevelLoad::Refused(file, "cannot be read");
    // No more than a level may hold, even if the file grew since it was measured.
    std::string text(kMaxLevelFileBytes + 1, '\0');
    // A file within the limit ends before the buffer is full, which sets the stream's fail bit, so
    // gcount and not the stream state tells how much arrived. A full buffer is one byte over the
    // limit, and ParseLevelFile refuses it.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return ParseLevelFile(text, file, levelNumber);
}

LevelLoad LoadLevelFile(int levelNumber) {
    const std::string path = LevelResourcePath(levelNumber);
    // Empty when the lookup finds nothing; LookupPath then gives the place it tried, for the
    // message.
    const std::string file = eng::Resources::FilePath(path, ".json");
    // Name the place it was looked for: the assets or the --levels directory.
    if (file.empty()) {
        const std::string wanted = eng::Resources::LookupPath(path, ".json");
        return LevelLoad::Refused(wanted, NotALevelFile(wanted));
    }
    std::error_code ec;
    // Refused by its size on disk, before LoadText brings it into memory. A size that cannot be
    // read is passed over here, and ParseLevelFile measures the loaded text again.
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxLevelFileBytes)
        return LevelLoad::Refused(file, TooLarge(size));
    const auto text = eng::Resources::LoadText(path);
    if (!text) return LevelLoad::Refused(file, "cannot be read");
    return ParseLevelFile(*text, file, levelNumber);
}
