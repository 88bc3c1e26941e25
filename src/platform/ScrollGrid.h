#pragma once
// A virtualised, vertically scrolling grid: however many items it lists, it builds only the cell
// views that fit in its viewport (plus a spare row above and below), and recycles a cell that
// scrolls out of view for the item that scrolls in. An adapter binds item i to a cell.
//
// The component sits on the viewport (a RectTransform with a RectMask2D, so the cells are clipped
// to it); `content` is a child whose anchored y is the scroll offset (0: the top row at the top).
// Cells are copies of `cellTemplate` under `content`, placed row by row, `columns` wide.
//
// Input: a drag moves the content with the pointer and, when released, keeps moving with the
// release speed, slowing by `decelerationRate` per second; the wheel moves it by `wheelStep` per
// notch. The offset is clamped to the content. A press that turns into a drag does not click the
// cell under it (the pointer dispatch's rule).
//
// The scroll bar, when set, is a handle inside a track: its height is the visible share of the
// content and its place the scroll offset.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace eng {

class Canvas;

struct GridParams {
    std::string cellTemplate;  // template name of a cell
    RectTransform* content = nullptr;
    int columns = 4;
    Vec2 cellSize{200, 200};
    Vec2 spacing{20, 20};
    float paddingTop = 20, paddingBottom = 20;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float wheelStep = 160;            // canvas units per wheel notch
    RectTransform* scrollbarTrack = nullptr;
    RectTransform* scrollbarHandle = nullptr;  // child of the track, anchored at its top
};

// One cell view: its root object and the item it shows (-1 while unbound).
class CellViewsHolder {
  public:
    virtual ~CellViewsHolder() = default;
    GameObject* root = nullptr;
    int ItemIndex = -1;
    // Looks up the cell's parts once, when the cell has been built.
    virtual void CollectViews() {}
};

class ScrollGridBase : public Component {
  public:
    GridParams Parameters;

    // The item count changed (items added, removed or replaced): every visible cell is bound
    // again. Also before the grid's first frame: its cells are then ready when it first draws.
    void ResetItems(int count);
    int ItemCount() const { return itemCount_; }

    // Scroll offset in canvas units from the top, and its largest value.
    float ScrollOffset() const { return offset_; }
    float MaxScrollOffset() const;
    void SetScrollOffset(float offset);
    // Brings item `index`'s row to the middle of the viewport (clamped). Before the items exist
    // the request waits for them.
    void ScrollTo(int index);
    // Cell objects built so far (they are recycled, never destroyed while scrolling).
    int CellObjectCount() const { return static_cast<int>(holders_.size()); }
    // The holder showing `index`, when it is in view.
    CellViewsHolder* VisibleHolder(int index) const;
    bool IsDragging() const { return dragging_; }
    float Velocity() const { return velocity_; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const DragEventData& e) override;
    void OnDrag(const DragEventData& e) override;
    void OnEndDrag(const DragEventData& e) override;
    void OnScroll(const DragEventData& e) override;

  protected:
    // The grid's own start; subclasses add OnGridStart.
    void Start() final;
    void Update() final;
    virtual void OnGridStart() {}
    virtual std::unique_ptr<CellViewsHolder> CreateViewsHolder() = 0;
    virtual void BindCell(CellViewsHolder& holder) = 0;

  private:
    float RowHeight() const { return Parameters.cellSize.y + Parameters.spacing.y; }
    float ViewportHeight() const;
    float PixelsPerUnit();
    // Places the content and binds the cells of the rows in view.
    void Refresh(bool rebindAll);
    CellViewsHolder& TakeHolder();
    void UpdateScrollbar();

    std::vector<std::unique_ptr<CellViewsHolder>> holders_;
    std::unordered_map<int, CellViewsHolder*> visible_;  // item index -> holder
    int itemCount_ = 0;
    float offset_ = 0;
    float velocity_ = 0;  // canvas units per second, + scrolls down the list
    bool dragging_ = false;
    float dragVelocity_ = 0;
    double lastDragTime_ = 0;
    int pendingScrollTo_ = -1;
    Canvas* canvas_ = nullptr;
};

// The grid with its cell holder type.
template <class TCellVH>
class GridAdapter : public ScrollGridBase {
  protected:
    virtual void UpdateCellViewsHolder(TCellVH& newOrRecycled) = 0;
    std::unique_ptr<CellViewsHolder> CreateViewsHolder() override {
        return std::make_unique<TCellVH>();
    }
    void BindCell(CellViewsHolder& holder) override {
        UpdateCellViewsHolder(static_cast<TCellVH&>(holder));
    }
};

// A list of item models that tells its grid whenever it changes.
template <class T>
class SimpleDataHelper {
  public:
    explicit SimpleDataHelper(ScrollGridBase& grid) : grid_(&grid) {}
    std::vector<T>& List() { return list_; }
    const std::vector<T>& List() const { return list_; }
    int Count() const { return static_cast<int>(list_.size()); }
    T& operator[](int i) { return list_.at(static_cast<size_t>(i)); }

    void InsertItemsAtEnd(std::vector<T> items) { InsertItems(Count(), std::move(items)); }
    void InsertItems(int index, std::vector<T> items) {
        index = std::clamp(index, 0, Count());
        list_.insert(list_.begin() + index, std::make_move_iterator(items.begin()),
                     std::make_move_iterator(items.end()));
        grid_->ResetItems(Count());
    }
    void RemoveItems(int index, int count) {
        index = std::clamp(index, 0, Count());
        count = std::clamp(count, 0, Count() - index);
        list_.erase(list_.begin() + index, list_.begin() + index + count);
        grid_->ResetItems(Count());
    }
    void ResetItems(std::vector<T> items) {
        list_ = std::move(items);
        grid_->ResetItems(Count());
    }

  private:
    ScrollGridBase* grid_;
    std::vector<T> list_;
};

}  // namespace eng
