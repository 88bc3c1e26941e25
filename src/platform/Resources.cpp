/*
 * Turns resource paths into files on disk and loads them as text or as sprite descriptions. The
 * calls share one state: the root directory, the override list and the sprite cache. A load goes
 * through FilePath, which refuses a path with ".." and takes its candidate from LookupPath;
 * LoadSprite then reads the size from the PNG header and the borders from slices.json. Changing
 * the overrides leaves the cache alone, so a sprite already looked up keeps its old answer until
 * ClearCache or SetRoot.
 */
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
namespace {
namespace fs = std::filesystem;

struct State {
    std::string root = TILETRIO_ASSETS_DIR;
    std::vector<std::pair<std::string, std::string>> overrides;
    std::map<std::string, SpritePtr> sprites;
};
// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
State& S() {
    static State s;
    return s;
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Sprite::Border BorderFor(const fs::path& png) {
    const fs::path meta = png.parent_path() / "slices.json";
    std::error_code ec;
    if (!fs::exists(meta, ec)) return {};
    auto text = ReadFile(meta.string());
    if (!text) return {};
    // With exceptions off, malformed JSON gives a discarded value; is_object() is false for it,
    // and the borders stay zero.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    const std::string key = png.stem().string();
    if (!j.is_object() || !j.contains(key) || !j[key].is_object()) return {};
    const auto& b = j[key];
    auto num = [&](const char* k) {
        return b.contains(k) && b[k].is_number() ? b[k].get<float>() : 0.f;
    };
    return {num("left"), num("right"), num("top"), num("bottom")};
}
}  // namespace

void Resources::SetRoot(std::string assetsDir) {
    S().root = std::move(assetsDir);
    S().sprites.clear();
}
const std::string& Resources::Root() {
    return S().root;
}

void Resources::SetOverride(std::string prefix, std::string dir) {
    S().overrides.emplace_back(std::move(prefix), std::move(dir));
}
void Resources::ClearOverrides() {
    S().overrides.clear();
}

std::string Resources::LookupPath(const std::string& path, const std::string& extension) {
    fs::path file = fs::path(S().root) / (path + extension);
    // The loop does not stop at a match, so the last override added wins. The whole path is
    // appended, prefix included: with prefix "NewLevel/" and directory "d", "NewLevel/Level3"
    // becomes "d/NewLevel/Level3.json".
    for (const auto& [prefix, dir] : S().overrides)
        if (path.compare(0, prefix.size(), prefix) == 0) file = fs::path(dir) / (path + extension);
    return file.string();
}

std::string Resources::FilePath(const std::string& path, const std::string& extension) {
    // Resource paths never climb out of their directory.
    if (path.find("..") != std::string::npos) return {};
    const fs::path file = LookupPath(path, extension);
    std::error_code ec;
    return fs::is_regular_file(file, ec) ? file.string() : std::string{};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    for (const char* ext : {".json", ".txt"})
        if (auto f = FilePath(path, ext); !f.empty()) return ReadFile(f);
    return std::nullopt;
}

SpritePtr Resources::LoadSprite(const std::string& path) {
    auto& cache = S().sprites;
    // A cached null is a hit too: a missing picture is not searched for on disk again.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string file = FilePath(path, ".png");
    SpritePtr result;
    if (!file.empty()) {
        auto sprite = std::make_shared<Sprite>();
        sprite->path = path;
        sprite->file = file;
        static uint32_t lastId = 0;  // main thread only, like the cache
        // Counts from 1, since 0 means no id, and is not reset with the cache: a sprite loaded
        // again gets a new number.
        sprite->id = ++lastId;
        if (ReadPngSize(file, sprite->width, sprite->height)) {
            sprite->border = BorderFor(file);
            result = sprite;
        }
    }
    cache[path] = result;
    return result;
}

void Resources::ClearCache() {
    S().sprites.clear();
}

bool ReadPngSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return false;
    // PNG stores numbers with the high byte first: 00 00 04 38 reads as 4 * 256 + 56 = 1080.
    auto be32 = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

}  // namespace eng
