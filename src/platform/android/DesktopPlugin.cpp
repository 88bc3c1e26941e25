/*
 * Answers the game's named commands in-process, without a JVM. FindClass leads to an
 * ActivityClass, which hands out Activity objects, and their calls end in Impl::Receive, which
 * acts on the advert slots, the store mode and the stage. Answers travel back through the
 * JavaMessages queue, either straight from the command or later from a stage callback or a
 * finished load. Loads progress only in Pump, which also sets the clock that Preload counts from.
 */
#include "platform/android/DesktopPlugin.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/android/JavaMessages.h"

namespace eng {

struct DesktopPlugin::Impl {
    // Declared before `stage` and so destroyed after it: a dialog that answers while the stage is
    // being destroyed still reads settings.receiver in Answer.
    Settings settings;
    std::unique_ptr<Stage> stage;
    AdsMode ads = AdsMode::Fill;
    StoreMode store = StoreMode::Ok;
    std::vector<Command> received;
    double now = 0;  // real time of the last Pump

    // An advert of one kind: loaded, or loading until `readyAt`.
    struct Slot {
        bool loaded = false;
        // Set while a request is outstanding; never set together with `loaded`.
        std::optional<double> readyAt;
    };
    Slot inter, reward;

    // Only queues the call, so the game never gets an answer from inside the command it is
    // sending.
    void Answer(std::string method, std::string arg = {}) {
        JavaMessages::Post({settings.receiver, std::move(method), std::move(arg)});
    }

    // A repeated request does not restart the wait. With now = 10 and loadSeconds = 2, readyAt
    // becomes 12: a Pump at 11.9 leaves it waiting, one at 12 finishes it.
    void Preload(Slot& slot) {
        if (slot.loaded || slot.readyAt) return;
        slot.readyAt = now + settings.loadSeconds;
    }

    // A wait that runs out under NoFill keeps its readyAt, so the first Pump after the mode
    // changes finishes it at once.
    void FinishLoads() {
        if (ads == AdsMode::NoFill) return;  // requests wait until the network fills again
        auto finish = [&](Slot& slot, const char* callback) {
            if (!slot.readyAt || *slot.readyAt > now) return;
            slot.readyAt.reset();
            slot.loaded = true;
            Answer(callback);
        };
        finish(inter, "LoadInterADCb");
        finish(reward, "RewardADLoadFinish");
    }

    // The pointer goes into settings.products, which is not changed after construction. With
    // duplicate ids the first one wins.
    const Product* FindProduct(const std::string& id) const {
        for (const Product& p : settings.products)
            if (p.id == id) return &p;
        return nullptr;
    }

    // For one product this gives [{"productKey":"a","productPrice":"$1"}], the price staying text;
    // with no products it gives [].
    std::string ProductList() const {
        nlohmann::json list = nlohmann::json::array();
        for (const Product& p : settings.products)
            list.push_back({{"productKey", p.id}, {"productPrice", p.price}});
        return list.dump();
    }

    bool StageBusy() const { return stage && stage->IsShowing(); }

    // A show refused by Fail mode or a busy stage leaves the advert loaded for a later try.
    // Nothing here requests the next advert; that takes another preload command.
    void ShowInterstitial() {
        if (!inter.loaded || ads == AdsMode::Fail || StageBusy()) {
            Answer("CloseInterstitialAd");  // failed to show: still closed, once
            return;
        }
        inter.loaded = false;
        if (!stage) return Answer("CloseInterstitialAd");
        // Capturing the bare `this` relies on Impl owning the stage that keeps the callback.
        stage->ShowInterstitial([this] { Answer("CloseInterstitialAd"); });
    }

    void ShowRewarded() {
        if (!reward.loaded) {
            Answer("ShowRewardedAdCb", "1");  // failed to load; the next try may find one
            return Preload(reward);
        }
        if (ads == AdsMode::Fail || StageBusy()) return Answer("ShowRewardedAdCb", "2");
        reward.loaded = false;
        // The result is posted before the used-up notice, and the queue keeps that order. An
        // advert closed early is used up as well, so both outcomes send the second call.
        auto finished = [this](bool watched) {
            Answer("ShowRewardedAdCb", watched ? "0" : "2");
            Answer("RewardADCb", "reward");  // this advert is used up
        };
        if (!stage) return finished(true);
        stage->ShowRewarded(finished);
    }

    void Buy(const std::string& id) {
        // Comes before the product lookup, so the list is answered even when the store fails or
        // the stage is busy.
        if (id == "queryAll") return Answer("AllProduct", ProductList());
        const Product* product = FindProduct(id);
        if (!product || store == StoreMode::Fail || StageBusy()) return Answer("BuyFail", id);
        if (!stage) return Answer("BuySuccess", id);
        // `id` is captured by value because the parameter refers to a temporary of Receive that is
        // gone when the dialog answers.
        stage->ShowPurchase(
            *product, [this, id](bool bought) { Answer(bought ? "BuySuccess" : "BuyFail", id); });
    }

    // A command matches by name and by whether it has an argument, as a Java overload would:
    // "BuyProduct" without text is reported as unknown. Unknown commands are recorded too.
    void Receive(std::string_view method, std::optional<std::string_view> arg) {
        received.push_back(
            {std::string(method), arg ? std::optional<std::string>(*arg) : std::nullopt});
        const bool none = !arg.has_value();
        if (method == "initIronSource" && none) {
            Preload(inter);
            Preload(reward);
        } else if (method == "PreLoadInterAD" && none) {
            Preload(inter);
        } else if (method == "PreLoadRewardAD" && none) {
            Preload(reward);
        } else if (method == "ShowInterAD" && none) {
            ShowInterstitial();
        } else if (method == "ShowRewardedAd" && none) {
            ShowRewarded();
        } else if (method == "RequestBanner" && none) {
            // The banner is the plugin's own business; the desktop has none to show.
        } else if (method == "BuyProduct" && arg) {
            Buy(std::string(*arg));
        } else {
            ReportLine("desktop plugin: no method ", method, none ? "()" : "(String)");
        }
    }
};

namespace {

// The weak pointer lets the game keep this object longer than the plugin: calls made after that do
// nothing. During a call the lock keeps Impl alive.
class Activity : public JavaObject {
  public:
    explicit Activity(std::weak_ptr<DesktopPlugin::Impl> plugin) : plugin_(std::move(plugin)) {}
    void Call(std::string_view method) override {
        if (auto p = plugin_.lock()) p->Receive(method, std::nullopt);
    }
    void Call(std::string_view method, std::string_view arg) override {
        if (auto p = plugin_.lock()) p->Receive(method, arg);
    }

  private:
    std::weak_ptr<DesktopPlugin::Impl> plugin_;
};

class ActivityClass : public JavaClass {
  public:
    explicit ActivityClass(std::weak_ptr<DesktopPlugin::Impl> plugin)
        : plugin_(std::move(plugin)) {}
    std::shared_ptr<JavaObject> GetStaticObject(std::string_view field) override {
        // Each request makes a new Activity, but they all reach the same Impl.
        if (field == "currentActivity") return std::make_shared<Activity>(plugin_);
        ReportLine("desktop plugin: no static field ", field);
        return nullptr;
    }

  private:
    std::weak_ptr<DesktopPlugin::Impl> plugin_;
};

// "a/b/C" and "a.b.C" name the same class.
bool SameClassName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Both separators are read as '/', so "app.tiletrio.GameActivity" equals
        // "app/tiletrio/GameActivity".
        const char x = a[i] == '.' ? '/' : a[i], y = b[i] == '.' ? '/' : b[i];
        if (x != y) return false;
    }
    return true;
}

}  // namespace

DesktopPlugin::DesktopPlugin(Settings settings, std::unique_ptr<Stage> stage)
    : impl_(std::make_shared<Impl>()) {
    impl_->settings = std::move(settings);
    impl_->stage = std::move(stage);
}

DesktopPlugin::~DesktopPlugin() = default;

std::unique_ptr<JavaClass> DesktopPlugin::FindClass(std::string_view name) {
    if (SameClassName(name, kPlayerActivityClass)) return std::make_unique<ActivityClass>(impl_);
    ReportLine("desktop plugin: no class ", name);
    return nullptr;
}

// The clock moves first, so that loads are judged by this frame's time.
void DesktopPlugin::Pump(Engine& engine) {
    impl_->now = engine.time.realtimeSinceStartup;
    impl_->FinishLoads();
}

void DesktopPlugin::SetAdsMode(AdsMode mode) {
    impl_->ads = mode;
    // Loaded adverts are discarded and need a new request, while requests still waiting keep their
    // readyAt.
    if (mode == AdsMode::NoFill) {
        impl_->inter.loaded = false;
        impl_->reward.loaded = false;
    }
}

void DesktopPlugin::SetStoreMode(StoreMode mode) {
    impl_->store = mode;
}

std::vector<DesktopPlugin::Command> DesktopPlugin::TakeCommands() {
    std::vector<Command> out;
    out.swap(impl_->received);
    return out;
}

}  // namespace eng
