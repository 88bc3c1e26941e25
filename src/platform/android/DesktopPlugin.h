#pragma once
// The desktop's stand-in for the app's Java plugin, in-process and in the plugin's own protocol:
// it takes the commands the game sends to the host activity and answers with the same named
// calls the phone's plugin sends to the game's receiver object.
//
// Adverts load a moment after they are asked for (at once, the next frame, when no delay is
// set). What is shown goes to a Stage: the window draws a stand-in advert or purchase dialog;
// without a stage (the driver, tests) every shown advert and purchase answers on the next frame.
// The modes say what the stand-in's ad network and store do:
//   ads Fill:   adverts load and play to the end;  NoFill: nothing loads (the requests wait
//               until the network fills again);
//   ads Fail:   adverts load but fail to show;     store Ok / Fail: purchases succeed / fail.
// Every interstitial shown is reported closed exactly once, whatever happened to it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/JavaInterop.h"

namespace eng {

class DesktopPlugin : public JavaInterop {
  public:
    enum class AdsMode { Fill, NoFill, Fail };
    enum class StoreMode { Ok, Fail };

    struct Product {
        std::string id;     // the store's product id
        std::string price;  // as the store displays it
        std::string title;  // the name and contents the store's dialog shows; empty: the id
    };

    // One command the game sent, as the Java side received it.
    struct Command {
        std::string method;
        std::optional<std::string> arg;  // none for a method without argument
        bool operator==(const Command&) const = default;
    };

    // Where the window shows what a phone's plugin would show. Each Show call answers its
    // `done` exactly once, from the frame loop.
    class Stage {
      public:
        virtual ~Stage() = default;
        // A full-screen advert; done when the player closes it.
        virtual void ShowInterstitial(std::function<void()> done) = 0;
        // A video; done(true) when watched to the end, done(false) when closed early.
        virtual void ShowRewarded(std::function<void(bool watched)> done) = 0;
        // The store's purchase dialog; done(true) for "Buy", done(false) for "Cancel".
        virtual void ShowPurchase(const Product& product,
                                  std::function<void(bool bought)> done) = 0;
        // While something is shown, further show requests fail at once.
        virtual bool IsShowing() const = 0;
    };

    struct Settings {
        std::vector<Product> products;  // what "queryAll" reports and what can be bought
        std::string receiver;           // the game's scene object that takes the answers
        double loadSeconds = 0;         // real time an advert takes to load; 0: the next frame
    };

    // A stage that draws into an engine must be outlived by the plugin: replace the installed
    // plugin only once that engine is gone (its open dialogs still answer when destroyed).
    explicit DesktopPlugin(Settings settings, std::unique_ptr<Stage> stage = nullptr);
    ~DesktopPlugin() override;

    std::unique_ptr<JavaClass> FindClass(std::string_view name) override;
    void Pump(Engine& engine) override;

    void SetAdsMode(AdsMode mode);
    void SetStoreMode(StoreMode mode);
    // Every command received since the last call, oldest first.
    std::vector<Command> TakeCommands();

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;  // the activity objects handed out hold it weakly
};

}  // namespace eng
