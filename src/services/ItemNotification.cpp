/*
 * Plays a toast's life as a single tween sequence: the text is set, the fades and the rise run
 * side by side, and the sequence's completion removes the object.
 */
#include "services/ItemNotification.h"

#include "platform/Engine.h"
#include "platform/UI.h"

namespace {
constexpr float kStart = 0.1f;
constexpr float kDuration = 0.5f;
constexpr float kRise = 300;
}  // namespace

void ItemNotification::ShowNotification(const char* content) {
    // A std::string must not be built from a null pointer, so null becomes empty text first.
    ShowNotification(std::string(content ? content : ""));
}

void ItemNotification::ShowNotification(const std::string& content) {
    if (txtContent) txtContent->text = content;
    AutoHideView();
}

void ItemNotification::AutoHideView() {
    auto& tw = engine().tweens();
    sequence = tw.Sequence();
    if (bg) {
        sequence.Insert(kStart, tw.Fade(*bg, 0, kDuration).SetEase(eng::Ease::InExpo));
        if (auto* rt = bg->gameObject().rectTransform())
            sequence.Insert(
                kStart,
                tw.AnchorPosY(*rt, kRise, kDuration).SetRelative().SetEase(eng::Ease::OutQuad));
    }
    if (txtContent)
        sequence.Insert(kStart, tw.Fade(*txtContent, 0, kDuration).SetEase(eng::Ease::InExpo));
    eng::Engine& engine = this->engine();
    // The callback keeps a handle, not this, and looks the object up when the sequence ends.
    const eng::ObjectHandle self = gameObject().handle();
    sequence.OnComplete([&engine, self] { engine.Destroy(engine.Resolve(self)); });
}
