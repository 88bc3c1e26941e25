#pragma once
// The level list's data: one InfoLevel per level (its number and the stars earned), wrapped in
// the grid's item model, and the cell holder that finds the cell's ItemLevel.
#include <cstdint>
#include <memory>

#include "platform/ScrollGrid.h"

class ItemLevel;

struct InfoLevel {
    int32_t level = 0;  // from 1
    int32_t star = 0;   // 0 to 3 once shown (a stored count above 3 is kept as 3)
    InfoLevel() = default;
    InfoLevel(int32_t _level, int32_t _star) : level(_level), star(_star) {}
};

struct MyGridItemModel {
    std::shared_ptr<InfoLevel> infoLevel;
};

class MyGridItemViewsHolder : public eng::CellViewsHolder {
  public:
    // The component on the cell's child "itemLevelView"; null when the child is missing.
    ItemLevel* itemLevel = nullptr;
    void CollectViews() override;
};
