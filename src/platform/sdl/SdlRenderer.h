#pragma once
// Draws a DrawList with an SDL renderer (a window's, or a software renderer on a surface for
// screenshots): sprite textures loaded once per file, text through the text cache.
#include <memory>
#include <string>

#include "platform/sdl/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlRenderer {
  public:
    // `fontFile`: the UI font (TTF) used for every Text.
    SdlRenderer(SDL_Renderer* renderer, std::string fontFile);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the main camera's background colour and draws the list (no present).
    void Draw(const DrawList& list);
    // Number of geometry submissions of the last Draw (batches of one texture).
    int lastBatchCount() const { return batches_; }

  private:
    SDL_Texture* TextureFor(const Sprite& sprite);
    void DrawText(const DrawItem& item);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    int batches_ = 0;
};

}  // namespace eng
