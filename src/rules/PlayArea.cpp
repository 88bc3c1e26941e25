/*
 * Works out the rectangle left for the board on a given screen and the shrink that puts a board
 * inside it. ViewFor turns pixels into camera and canvas sizes, PlayAreaFor takes the bars and
 * margins off that view, and FitBoard compares a board's box with the result. No state is kept
 * between calls.
 */
#include "rules/PlayArea.h"

#include <algorithm>

namespace rules {

void Box::Add(const Box& other) {
    // An empty box still has zero coordinates, so merging it would stretch the result to the
    // origin.
    if (other.empty) return;
    if (empty) {
        *this = other;
        return;
    }
    xMin = std::min(xMin, other.xMin);
    yMin = std::min(yMin, other.yMin);
    xMax = std::max(xMax, other.xMax);
    yMax = std::max(yMax, other.yMax);
}

bool Box::Contains(const Box& inner, float slack) const {
    if (inner.empty) return true;
    if (empty) return false;
    return inner.xMin >= xMin - slack && inner.yMin >= yMin - slack && inner.xMax <= xMax + slack &&
           inner.yMax <= yMax + slack;
}

bool Box::Overlaps(const Box& other) const {
    if (empty || other.empty) return false;
    // Strict comparisons mean that boxes sharing only an edge, such as x 0..1 and 1..2, do not
    // overlap.
    return xMin < other.xMax && other.xMin < xMax && yMin < other.yMax && other.yMin < yMax;
}

float TopBarInset(float canvasWidth, float canvasHeight) {
    const float extra = canvasHeight - canvasWidth * 16.f / 9.f;
    // A 1080 x 2100 canvas has 180 extra units and gets 45; at 1080 x 2400 a quarter would be 120,
    // so the cap of 64 applies.
    return std::clamp(extra * 0.25f, 0.f, 64.f);
}

ScreenView ViewFor(int pixelWidth, int pixelHeight, const PlayScreenLayout& layout) {
    // Raising sizes to at least one pixel keeps the divisions below away from zero.
    const float w = static_cast<float>(std::max(pixelWidth, 1));
    const float h = static_cast<float>(std::max(pixelHeight, 1));
    const float aspect = w / h;
    ScreenView v;
    // The canvas matches the width up to the reference aspect, the height beyond it.
    const float pixelsPerCanvasUnit =
        aspect > layout.referenceAspect ? h / layout.referenceHeight : w / layout.referenceWidth;
    v.canvasWidth = w / pixelsPerCanvasUnit;
    v.canvasHeight = h / pixelsPerCanvasUnit;
    // The camera keeps the reference aspect's width in view.
    v.halfHeight = layout.cameraHalfHeight * (layout.referenceAspect / aspect);
    // The aspect cancels out, so with the default layout this is 10.5 * 9 / 16, about 5.9, on
    // every screen.
    v.halfWidth = v.halfHeight * aspect;
    v.worldPerCanvasUnit = 2 * v.halfHeight / v.canvasHeight;
    v.topInset = TopBarInset(v.canvasWidth, v.canvasHeight);
    return v;
}

Box PlayAreaFor(int pixelWidth, int pixelHeight, const PlayScreenLayout& layout) {
    const ScreenView v = ViewFor(pixelWidth, pixelHeight, layout);
    const float u = v.worldPerCanvasUnit;
    const float margin = layout.margin * u;
    const float top = v.halfHeight - (v.topInset + layout.hudBottom) * u - margin;
    // slotBarHeight is already in world units, so unlike footerTop it is not multiplied by u.
    const float bottom = -v.halfHeight + layout.footerTop * u + layout.slotBarHeight + margin;
    // If the bars leave no room, the area collapses to zero height instead of turning upside down.
    return Box::Of(-v.halfWidth + margin, bottom, v.halfWidth - margin, std::max(top, bottom));
}

Box TileBox(float x, float y, float scale) {
    const float halfWidth = kTilePictureWidth / 2 * scale;
    const float centre = y + kTilePictureDrop * scale;
    const float halfHeight = kTilePictureHeight / 2 * scale;
    return Box::Of(x - halfWidth, centre - halfHeight, x + halfWidth, centre + halfHeight);
}

BoardFit FitBoard(const Box& board, const Box& area) {
    BoardFit fit;
    if (board.empty || area.empty || area.Contains(board)) return fit;
    const float sx = board.width() > 0 ? area.width() / board.width() : 1;
    const float sy = board.height() > 0 ? area.height() / board.height() : 1;
    // The tighter direction decides: a 12 x 10 board in a 9 x 10 area gives 0.75 and 1, so 0.75.
    // The cap at 1 means a small board lying off the area is moved but not enlarged.
    fit.scale = std::clamp(std::min(sx, sy), 0.f, 1.f);
    fit.fromX = board.centreX();
    fit.fromY = board.centreY();
    fit.toX = area.centreX();
    fit.toY = area.centreY();
    return fit;
}

float ScaleNeeded(const Box& board, int pixelWidth, int pixelHeight,
                  const PlayScreenLayout& layout) {
    return FitBoard(board, PlayAreaFor(pixelWidth, pixelHeight, layout)).scale;
}

}  // namespace rules
