/*
 * Fills the level grid in two stages. OnGridStart creates the data helper and starts a delayed
 * fetch; when the wait is over the models are built from Config and appended to the helper. Cells
 * are bound by index at any time, and an index with no model behind it yet gets a placeholder.
 */
#include "shell/BasicGridAdapter.h"

#include <algorithm>

#include "progress/Config.h"
#include "shell/ItemLevel.h"

void BasicGridAdapter::OnGridStart() {
    Data = std::make_unique<eng::SimpleDataHelper<MyGridItemModel>>(*this);
    FetchMoreItemsFromDataSourceAndUpdate(kLevelCount);
}

void BasicGridAdapter::ShowPlaceholders() {
    // Sizes the grid without adding to Data, so Count stays 0 and binding still sees the models as
    // missing.
    if (!Data || Data->Count() == 0) ResetItems(kLevelCount);
}

void BasicGridAdapter::FetchMoreItemsFromDataSourceAndUpdate(int count) {
    StartCoroutine(FetchLater(count));
}

void BasicGridAdapter::RetrieveDataAndUpdate(int count) {
    FetchMoreItemsFromDataSourceAndUpdate(count);
}

eng::Co BasicGridAdapter::FetchLater(int count) {
    co_await eng::WaitForSeconds(kFetchDelay);
    OnDataRetrieved(BuildLevelModels(count));
}

std::vector<MyGridItemModel> BasicGridAdapter::BuildLevelModels(int count) {
    std::vector<MyGridItemModel> models;
    // A negative count would turn into a huge size_t, so it is raised to 0; the loop then builds
    // nothing.
    models.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Index 0 is level 1. A level with no stored entry keeps 0 stars.
        auto info = std::make_shared<InfoLevel>(i + 1, 0);
        if (Config::currDic_LevelStars.contains(i + 1))
            info->star = Config::currDic_LevelStars.at(i + 1);
        models.push_back({std::move(info)});
    }
    return models;
}

void BasicGridAdapter::OnDataRetrieved(std::vector<MyGridItemModel> newItems) {
    // Items go after those already held, so a second fetch extends the list instead of replacing
    // it.
    if (Data) Data->InsertItemsAtEnd(std::move(newItems));
}

void BasicGridAdapter::AddItemsAt(int index, std::vector<MyGridItemModel> items) {
    if (Data) Data->InsertItems(index, std::move(items));
}

void BasicGridAdapter::RemoveItemsFrom(int index, int count) {
    if (Data) Data->RemoveItems(index, count);
}

void BasicGridAdapter::SetItems(std::vector<MyGridItemModel> items) {
    if (Data) Data->ResetItems(std::move(items));
}

void BasicGridAdapter::UpdateCellViewsHolder(MyGridItemViewsHolder& newOrRecycled) {
    if (!newOrRecycled.itemLevel) return;
    const int i = newOrRecycled.ItemIndex;
    if (i < 0) return;
    if (!Data || i >= Data->Count())
        newOrRecycled.itemLevel->ShowPlaceholder();  // its model has not come yet
    else
        newOrRecycled.itemLevel->SetInitItemLevel((*Data)[i].infoLevel);
}
