/*
 * Builds the effects canvas with its particle emitters and combo text, and hands them to one
 * MatchFeedback component. Everything hangs under a single stretched root, and the component keeps
 * plain pointers to the parts, which it later places, colours and plays. Only the look and timing
 * are set here.
 */
#include "layout/FeedbackLayout.h"

#include <string>

#include "board/MatchFeedback.h"
#include "layout/ShellParts.h"
#include "layout/UiParts.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/UI.h"

using namespace ui_parts;
using eng::Color;

namespace {

// Above every popup (they take orders from 200 up), below the toasts.
constexpr int kEffectsOrder = 9000;
// Triples can follow each other faster than a burst lives: a few bursts are used in turn.
constexpr int kBursts = 4;

}  // namespace

MatchFeedback& BuildMatchFeedback(eng::Engine& e) {
    eng::GameObject& canvasObject = BuildShellCanvas(e, "EffectsCanvas", kEffectsOrder);
    auto& fb = canvasObject.AddComponent<MatchFeedback>();
    fb.canvas = canvasObject.GetComponent<eng::Canvas>();
    eng::GameObject& root = Stretch(e, "effects", canvasObject);

    // No colours are set, because PlayTriple gives a burst its item's colour each time. The fifth
    // triple takes the first burst again and clears it; with 0.1 s of emission and lifetimes up to
    // 0.7 s, that cuts particles short only when triples come very fast.
    for (int i = 0; i < kBursts; ++i) {
        eng::ParticleSystem& b =
            Emitter(e, "burst" + std::to_string(i), root, {0.5f, 0.5f}, {}, "spark", 36);
        b.duration = 0.1f;
        b.speed = {350, 950};
        b.lifetime = {0.4f, 0.7f};
        b.gravity = {0, -900};
        b.startSize = 80;
        b.endSize = 16;
        b.radius = 40;
        fb.bursts.push_back(&b);
    }

    // Confetti falls from the top edge in three colours; plain squares that spin.
    const Color colours[] = {Color::Rgb(255, 82, 96), Color::Rgb(255, 214, 64),
                             Color::Rgb(80, 170, 255)};
    // The x offsets come out as -300, 0 and 300 around the middle of the top edge, one emitter for
    // each colour.
    for (int i = 0; i < 3; ++i) {
        eng::ParticleSystem& c = Emitter(e, "confetti" + std::to_string(i), root, {0.5f, 1},
                                         {(i - 1) * 300.f, 40}, nullptr, 40);
        c.duration = 0.1f;
        c.direction = -90;
        c.spread = 120;
        c.radius = 260;
        c.speed = {200, 700};
        c.gravity = {0, -600};
        c.lifetime = {1.6f, 2.4f};
        c.angularVelocity = {-400, 400};
        c.startColor = colours[i];
        c.endColor = {colours[i].r, colours[i].g, colours[i].b, 0.2f};
        c.startSize = 26;
        c.endSize = 22;
        // Runs on unscaled time, as the stars below do, so the win effects keep moving even if
        // game time is slowed or stopped.
        c.useUnscaledTime = true;
        fb.confetti.push_back(&c);
    }
    eng::ParticleSystem& stars =
        Emitter(e, "winStars", root, {0.5f, 0.5f}, {0, 380}, "star_spark", 36);
    stars.duration = 0.1f;
    stars.speed = {400, 1000};
    stars.lifetime = {0.7f, 1.2f};
    stars.gravity = {0, -500};
    stars.startColor = Color::Rgb(255, 236, 120);
    stars.endColor = Color::Rgb(255, 160, 60, 0);
    stars.startSize = 60;
    stars.endSize = 14;
    stars.useUnscaledTime = true;
    fb.winStars = &stars;

    eng::GameObject& combo = Node(e, "txtCombo", root, {0.5f, 0.5f}, {}, {520, 110});
    // Starts empty, since ShowCombo writes the text for each cue.
    fb.txtCombo = &AddText(combo, "", 76, kOutline, 6);
    fb.txtCombo->color = Color::Rgb(255, 236, 120);
    // Stays off until ShowCombo switches it on; its fade switches it off again.
    combo.SetActive(false);
    return fb;
}
