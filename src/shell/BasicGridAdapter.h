#pragma once
// The level list's grid adapter: 0.5 s after the grid first starts it builds one model per
// level (1 to 1000, with the stored stars) and binds each cell that comes into view to its
// level's record. The list is built once per scene; later openings reuse it.
// Until the models come the cells show as placeholders (ShowPlaceholders), so the list is drawn
// in full from the frame it opens, scrolled where it will stay.
#include <memory>
#include <vector>

#include "platform/CoroutineScheduler.h"
#include "platform/ScrollGrid.h"
#include "shell/LevelGridItems.h"

class BasicGridAdapter : public eng::GridAdapter<MyGridItemViewsHolder> {
  public:
    static constexpr int kLevelCount = 1000;
    static constexpr float kFetchDelay = 0.5f;  // seconds of game time

    std::unique_ptr<eng::SimpleDataHelper<MyGridItemModel>> Data;

    // Before the models have come: one placeholder cell per level. Nothing once they are in.
    void ShowPlaceholders();
    void FetchMoreItemsFromDataSourceAndUpdate(int count);
    void OnDataRetrieved(std::vector<MyGridItemModel> newItems);
    void RetrieveDataAndUpdate(int count);
    void AddItemsAt(int index, std::vector<MyGridItemModel> items);
    void RemoveItemsFrom(int index, int count);
    void SetItems(std::vector<MyGridItemModel> items);

    // The models of levels 1 to count with the stars Config holds.
    static std::vector<MyGridItemModel> BuildLevelModels(int count);

  protected:
    void OnGridStart() override;
    void UpdateCellViewsHolder(MyGridItemViewsHolder& newOrRecycled) override;

  private:
    eng::Co FetchLater(int count);
};
