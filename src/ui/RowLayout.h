#pragma once
// Lines up the active children of a node in a centred row (or column), a fixed step apart,
// every frame: the reward lists fill their row at run time with however many rewards they got.
#include "platform/GameObject.h"

class RowLayout : public eng::Component {
  public:
    float spacing = 220;    // canvas units between the centres of neighbours
    bool vertical = false;  // a column from the top down instead of a row from the left
    int perLine = 0;        // > 0: wrap after this many into a new line, `lineSpacing` apart
    float lineSpacing = 220;
    // false: a column starts at the node's top (y 0 downwards, a scrolling list's content) and
    // the node's height follows the items.
    bool centred = true;

    void Arrange();

  protected:
    void Update() override { Arrange(); }
};
