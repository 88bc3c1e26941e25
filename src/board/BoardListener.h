#pragma once
// What the board reports to the screen that plays it: the level started, won or lost, a hint
// was played, a triple scored, and the tutorial steps that the screen shows. The play screen
// implements it and registers itself while it lives; a board without a listener (a board built
// alone, as in tests) reports to no one.
class BoardListener {
  public:
    // The screen registered now, or null.
    static BoardListener* current;

    // The level being played, and whether the screen plays a test level.
    virtual int PlayingLevel() const = 0;
    virtual bool IsPlayTest() const = 0;

    // The board has landed and takes taps.
    virtual void SetStartPlayingGame() = 0;
    virtual void SetGameWin() = 0;
    virtual void SetGameLose() = 0;
    // A hint found tiles and plays them: one hint is spent.
    virtual void SetSuggestSuccess() = 0;
    // Three tiles met in the row.
    virtual void SetAddScore() = 0;
    // A tile left the board by the player's tap: the idle hand goes.
    virtual void HideTut_HandGuide() = 0;
    // The first tutorial's last tile was tapped.
    virtual void HideTut1() = 0;
    // A tile reached the row while the undo tutorial is due.
    virtual void ShowTut2() = 0;
    // A tile tap was turned away because a booster's tutorial is on screen.
    virtual void RemindBoosterTutorial() {}

  protected:
    ~BoardListener() = default;
};
