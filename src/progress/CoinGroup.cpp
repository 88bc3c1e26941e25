#include "progress/CoinGroup.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "progress/Config.h"

void ShowCoinText(eng::Text* txtCoin) {
    if (!txtCoin) return;
    eng::Transform& node = txtCoin->transform();
    auto& tweens = txtCoin->engine().tweens();
    tweens.Kill(node, false);
    txtCoin->text = std::to_string(Config::currCoin);
    node.SetLocalScale(eng::Vec3::One());
    tweens.PunchScale(node, {0.3f, 0.3f, 0.3f}, 0.2f, 10, 2)
        .SetEase(eng::Ease::InOutBack)
        .SetRelative(true)
        .SetLoops(3, eng::LoopType::Restart);
}

void CoinGroup::Start() {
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

void CoinGroup::OnChangeCoin(int) {
    ShowCoin();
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
