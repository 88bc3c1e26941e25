#pragma once
// Fixtures of the desktop host's tests: a scratch assets folder with solid-colour pictures,
// and small builders for cameras, sprites, canvases and graphics.
#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/sdl/AddOnLibraries.h"

namespace sdltest {

// A fresh assets root (fonts linked from the real assets); restored and removed afterwards.
class TempAssets {
  public:
    TempAssets() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tiletrio-sdl-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        std::filesystem::create_directory_symlink(
            std::filesystem::path(TILETRIO_ASSETS_DIR) / "fonts", root_ / "fonts");
        eng::Resources::SetRoot(root_.string());
    }
    ~TempAssets() {
        eng::Resources::SetRoot(TILETRIO_ASSETS_DIR);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // A w x h picture of one colour at resource path `path`; optional border of another colour
    // `borderPx` wide (to see nine-slice borders).
    eng::SpritePtr Png(const std::string& path, int w, int h, SDL_Color fill, int borderPx = 0,
                       SDL_Color border = {0, 0, 0, 255}) {
        const auto file = root_ / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, border.r, border.g, border.b, border.a));
        SDL_Rect inner{borderPx, borderPx, w - 2 * borderPx, h - 2 * borderPx};
        SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
        eng::Images()->SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
        return eng::Resources::LoadSprite(path);
    }
    void Text(const std::string& relFile, const std::string& content) {
        const auto file = root_ / relFile;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content;
    }

  private:
    std::filesystem::path root_;
};

inline eng::Camera& MakeCamera(eng::Engine& e, float orthoSize, eng::Vec3 pos = {0, 0, -10}) {
    auto& go = e.CreateObject("Main Camera");
    go.transform().SetPosition(pos);
    auto& cam = go.AddComponent<eng::Camera>();
    cam.orthographicSize = orthoSize;
    cam.backgroundColor = eng::Color::Black();
    return cam;
}

inline eng::SpriteRenderer& AddSprite(eng::Engine& e, const std::string& name,
                                      eng::SpritePtr sprite, const std::string& layer, int order,
                                      eng::Vec3 pos = {}, eng::Transform* parent = nullptr) {
    auto& go = e.CreateObject(name, parent);
    go.transform().SetLocalPosition(pos);
    auto& sr = go.AddComponent<eng::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.sortingLayerName = layer;
    sr.sortingOrder = order;
    return sr;
}

inline eng::Canvas& MakeCanvas(eng::Engine& e, const std::string& layer = "UI", int order = 0) {
    auto& go = e.CreateUIObject("Canvas");
    auto& c = go.AddComponent<eng::Canvas>();
    c.sortingLayerName = layer;
    c.sortingOrder = order;
    return c;
}

// A node of `size` at `pos` (anchored at the parent's centre).
template <class G>
G& AddGraphic(eng::Engine& e, const std::string& name, eng::Transform& parent, eng::Vec2 pos,
              eng::Vec2 size) {
    auto& go = e.CreateUIObject(name, &parent);
    go.rectTransform()->sizeDelta = size;
    go.rectTransform()->SetAnchoredPosition(pos);
    return go.AddComponent<G>();
}

// Reads one pixel of an RGBA32 surface.
inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace sdltest
