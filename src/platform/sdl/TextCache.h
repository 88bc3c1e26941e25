#pragma once
// Text through SDL2_ttf: one font object per pixel size (and outline width), and a cache of
// rendered strings as textures (white, tinted when drawn), so unchanged labels cost one lookup
// a frame. Entries unused for a while are dropped when the cache grows.
#include <memory>
#include <string>

#include "platform/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class TextCache {
  public:
    struct Rendered {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;  // null without outline
        int width = 0, height = 0;       // of the fill, in pixels
        int outlinePx = 0;               // the outline texture is larger by this on every side
    };
    enum class Align { Left, Center, Right };

    TextCache(SDL_Renderer* renderer, std::string fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Lines break only at '\n'. Null when the font is missing or the text renders empty. With
    // tabularDigits the digits are set in cells of one width (TextLayout.h).
    const Rendered* Get(const std::string& text, int pixelSize, int outlinePx, Align align,
                        bool tabularDigits = false);
    // The text wrapped and sized to its box with the UI font's metrics (remembered per request).
    FittedText Fit(const std::string& text, const TextFitRequest& request);
    // Call once per frame: ages entries and drops the stale ones.
    void EndFrame();
    size_t size() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
