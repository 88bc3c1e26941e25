/*
 * Keeps coin texts in step with Config. Each counter subscribes in Start, draws the current
 * amount, and redraws when Config raises its event; the number is read from Config's variables,
 * which are updated before the event. The coin balance goes through ShowCoinText, which can roll
 * and punch, while the piggy bank text is simply replaced.
 */
#include "progress/CoinGroup.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "progress/Config.h"
#include "ui/CoinFly.h"

namespace {

// The number a counter shows, or none while it shows none yet.
std::optional<long> ShownNumber(const std::string& text) {
    // The whole text must be a number: "120" gives 120, while an empty text or "1,200" gives none,
    // and then no roll is started.
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void ShowCoinText(eng::Text* txtCoin, bool rollUp) {
    if (!txtCoin) return;
    eng::Transform& node = txtCoin->transform();
    auto& tweens = txtCoin->engine().tweens();
    // Read before the text is overwritten. If a roll is interrupted at 130 on its way to 150, the
    // next one continues from 130.
    const std::optional<long> shown = ShownNumber(txtCoin->text);
    // Must come before the new tweens are created, since they belong to the same object and would
    // be killed too.
    tweens.Kill(txtCoin->gameObject(), false);  // the punch and a roll still running
    const int target = Config::currCoin;
    txtCoin->text = std::to_string(target);
    if (rollUp && !Config::isReducedMotion && txtCoin->gameObject().activeInHierarchy() && shown &&
        *shown < target) {
        txtCoin->text = std::to_string(*shown);
        eng::Text* text = txtCoin;
        // The roll runs on floats, which hold whole numbers exactly only up to 16777216, so
        // OnComplete writes the integer target itself.
        tweens
            .Float(txtCoin->gameObject(), static_cast<float>(*shown), static_cast<float>(target),
                   COIN_ROLL_SECONDS,
                   [text](float v) { text->text = std::to_string(std::lround(v)); })
            .SetEase(eng::Ease::OutQuad)
            .OnComplete([text, target] { text->text = std::to_string(target); });
        coinfly::Fly(txtCoin->engine(), txtCoin->gameObject());
    }
    // A punch killed half way can leave the text enlarged; starting again from scale 1 keeps that
    // from adding up.
    node.SetLocalScale(eng::Vec3::One());
    tweens.PunchScale(node, {0.3f, 0.3f, 0.3f}, 0.2f, 10, 2)
        .SetEase(eng::Ease::InOutBack)
        .SetRelative(true)
        .SetLoops(3, eng::LoopType::Restart);
}

void CoinGroup::Start() {
    // The id is kept for OnDestroy because the listener captures this object; 0 stands for not
    // subscribed.
    listener_ = Config::OnChangeCoin.Add([this](int value) { OnChangeCoin(value); });
    ShowCoin();
}

void CoinGroup::OnDestroy() {
    if (listener_) Config::OnChangeCoin.Remove(listener_);
    listener_ = 0;
}

void CoinGroup::ShowCoin() {
    ShowCoinText(txtCoin);
}

// The event's value is ignored: SetCoin has already put the same number in Config::currCoin.
void CoinGroup::OnChangeCoin(int) {
    ShowCoinText(txtCoin, true);
}

void PiggyBank_CoinGroup::Start() {
    listener_ = Config::OnChange_PiggyBank_Coin.Add([this] { OnChange_PiggyBank_Coin(); });
    ShowCoin();
}

void PiggyBank_CoinGroup::OnDestroy() {
    if (listener_) Config::OnChange_PiggyBank_Coin.Remove(listener_);
    listener_ = 0;
}

void PiggyBank_CoinGroup::ShowCoin() {
    if (txtCoin) txtCoin->text = std::to_string(Config::currPiggyBankCoin);
}

void PiggyBank_CoinGroup::OnChange_PiggyBank_Coin() {
    ShowCoin();
}
