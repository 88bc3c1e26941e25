#include "play/PlayAreaFit.h"

#include "board/BoardBounds.h"
#include "board/GameLevelManager.h"
#include "platform/Engine.h"

rules::Box PlayAreaFit::Area() const {
    const auto& in = engine().input;
    return rules::PlayAreaFor(in.screenWidth, in.screenHeight, layout);
}

GameLevelManager* PlayAreaFit::CurrentBoard() {
    GameLevelManager* board = GameLevelManager::instance;
    if (!board || board->isDestroyed()) return nullptr;
    if (board->gameObject().handle() != board_) {
        // A new level object: its floors stand where the level file put them.
        board_ = board->gameObject().handle();
        floorHomes_.clear();
        for (const eng::Transform* floor : board->listFloors)
            floorHomes_.push_back(floor->localPosition());
        bounds_ = {};
        fittedWidth_ = fittedHeight_ = 0;
        applied_ = {};
    }
    return board;
}

rules::Box PlayAreaFit::BoardBounds() const {
    const GameLevelManager* board = GameLevelManager::instance;
    if (!board || board->gameObject().handle() != board_) return {};
    const eng::Transform& root = board->transform();
    std::vector<eng::Vec2> floors;
    for (const eng::Vec3& home : floorHomes_) floors.push_back(home.xy());
    return ::BoardBounds(root.position().xy(), root.lossyScale().x, floors,
                         board->listItemTileDatas);
}

void PlayAreaFit::Fit() {
    GameLevelManager* board = CurrentBoard();
    if (!board || board->listItemTileDatas.empty()) return;  // not read yet
    const auto& in = engine().input;
    if (bounds_.empty)
        bounds_ = BoardBounds();
    else if (in.screenWidth == fittedWidth_ && in.screenHeight == fittedHeight_)
        return;
    fittedWidth_ = in.screenWidth;
    fittedHeight_ = in.screenHeight;
    const rules::BoardFit fit = rules::FitBoard(bounds_, Area());
    const auto same = [](const rules::BoardFit& a, const rules::BoardFit& b) {
        return a.scale == b.scale && a.fromX == b.fromX && a.fromY == b.fromY && a.toX == b.toX &&
               a.toY == b.toY;
    };
    if (same(fit, applied_)) return;
    // A board point p (world) must land on fit(p): a floor at home h inside the root (world
    // position r, scale s) moves to (fit(r + s h) - r) / s and takes the fit's scale.
    const eng::Transform& root = board->transform();
    const eng::Vec3 r = root.position();
    const float s = root.lossyScale().x;
    for (size_t i = 0; i < board->listFloors.size() && i < floorHomes_.size(); ++i) {
        const eng::Vec3 h = floorHomes_[i];
        const float x = (fit.X(r.x + s * h.x) - r.x) / s;
        const float y = (fit.Y(r.y + s * h.y) - r.y) / s;
        board->listFloors[i]->SetLocalPosition({x, y, h.z});
        board->listFloors[i]->SetLocalScale({fit.scale, fit.scale, 1});
    }
    applied_ = fit;
}
