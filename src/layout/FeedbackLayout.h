#pragma once
// The play screen's effects canvas: the pooled bursts of the triples, the combo cue, and the
// win's confetti and stars, above the popups and below the toasts.
namespace eng {
class Engine;
}
class MatchFeedback;

MatchFeedback& BuildMatchFeedback(eng::Engine& e);
