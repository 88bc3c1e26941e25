#pragma once
// Keeps the board inside the play screen's play area (rules/PlayArea.h): between the top bar and
// the slot row, on any screen shape. A board whose drawn bounds fit the area stays exactly where
// the level places it; any other is scaled down uniformly and centred in the area by placing its
// floors' containers, so tiles resting, flying in or coming back by undo all follow. Checked
// every frame (a resize changes the area): the board's bounds are measured once per board, the
// fit worked out again only when the screen size changes.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "rules/PlayArea.h"

class GameLevelManager;

class PlayAreaFit : public eng::Component {
  public:
    // The head-up display's figures the area is measured with (the shipped ones by default).
    rules::PlayScreenLayout layout;

    // The play area on the current screen, in world units.
    rules::Box Area() const;
    // The board's drawn bounds as the level places it (before fitting); empty without a board.
    rules::Box BoardBounds() const;
    // The fit applied to the current board (identity when it fits, or without a board).
    const rules::BoardFit& applied() const { return applied_; }
    void Fit();

  protected:
    void Update() override { Fit(); }

  private:
    GameLevelManager* CurrentBoard();

    eng::ObjectHandle board_;
    std::vector<eng::Vec3> floorHomes_;  // the floors' local positions as the level placed them
    rules::Box bounds_;                  // BoardBounds() of the current board, once read
    int fittedWidth_ = 0, fittedHeight_ = 0;  // the screen the applied fit is for
    rules::BoardFit applied_;
};
