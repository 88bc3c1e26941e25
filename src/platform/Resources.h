#pragma once
// Data files by resource path, like "NewLevel/Level3" or "Sprite/fruits/7", looked up under the
// assets directory (extension added: .json for data, .png for sprites). Overrides map a path
// prefix to another directory (the driver's --levels DIR serves "NewLevel/...").
#include <optional>
#include <string>

#include "platform/Render.h"

namespace eng {

class Resources {
  public:
    static void SetRoot(std::string assetsDir);
    static const std::string& Root();
    // Paths starting with `prefix` are read from `dir` + the rest of the path.
    static void SetOverride(std::string prefix, std::string dir);
    static void ClearOverrides();

    // Where a resource path is looked for (root or override, extension added), existing or not.
    static std::string LookupPath(const std::string& path, const std::string& extension);
    // The file a resource path names (with the given extension); empty when it does not exist.
    static std::string FilePath(const std::string& path, const std::string& extension);
    // A text asset (.json, then .txt); nullopt when missing.
    static std::optional<std::string> LoadText(const std::string& path);
    // A picture (.png), cached; null when missing. Nine-slice borders come from a `slices.json`
    // beside the picture: {"name": {"left": L, "right": R, "top": T, "bottom": B}}.
    static SpritePtr LoadSprite(const std::string& path);
    static void ClearCache();
};

// Reads width and height from a PNG header; false when the file is not a PNG.
bool ReadPngSize(const std::string& file, int& width, int& height);

}  // namespace eng
