#pragma once
// The play screen's extra motion, beside the game's own: a burst in the item's colour where a
// triple vanishes, a combo cue when triples follow each other quickly, and confetti with a star
// flourish on a win. It only draws: it takes no taps, nothing waits for it, and it changes no
// state of the game. The player's "Reduced motion" setting turns it off.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/Singleton.h"
#include "progress/Config.h"

namespace eng {
class Canvas;
class ParticleSystem;
class Text;
}  // namespace eng

class MatchFeedback : public eng::Singleton<MatchFeedback> {
  public:
    // Triples less than this far apart (game seconds) count as one combo.
    static constexpr double COMBO_SECONDS = 2.0;

    eng::Canvas* canvas = nullptr;               // the effects' own canvas, above the popups
    std::vector<eng::ParticleSystem*> bursts;    // used in turn, one per triple
    std::vector<eng::ParticleSystem*> confetti;  // all play on a win
    eng::ParticleSystem* winStars = nullptr;     // the win's star flourish
    eng::Text* txtCombo = nullptr;               // "Combo x2", shown from the second triple

    // Reported by the board and the play screen; nothing happens without a screen's effects.
    static void Triple(eng::Vec3 world, Config::ITEM_TYPE type);
    static void Win();

    void PlayTriple(eng::Vec3 world, Config::ITEM_TYPE type);
    void PlayWin();
    // Triples in the running combo: 1 for a lone triple.
    int combo() const { return combo_; }

    // The item's own colour, for its burst.
    static eng::Color ItemColor(Config::ITEM_TYPE type);

  private:
    eng::Vec2 CanvasPoint(eng::Vec3 world) const;
    void ShowCombo(eng::Vec2 at);

    size_t nextBurst_ = 0;
    int combo_ = 0;
    double lastTriple_ = -1e9;
};
