/*
 * Builds modal dialogs that stand in for an advert, a rewarded video and a purchase, entirely in
 * code. A call on the stage goes to one of the two builders, which lay a topmost canvas with a
 * backdrop, add the texts and buttons, and hand the caller's callback and those widgets to a
 * StandInDialog on the root. The stage keeps no record of what it opened: the back handler and
 * IsShowing both search the engine for a StandInDialog, so the scene itself is the only state.
 */
#include "layout/PluginStandIns.h"

#include "layout/UiParts.h"
#include "monetisation/StandInDialog.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "ui/PVCanvasScaler.h"

namespace {

using Kind = StandInDialog::Kind;

constexpr int kTopmostOrder = 32767;  // above every canvas of every scene

// The returned reference is to the component in the scene, so callers can restyle the text
// afterwards, as BuildPurchase does for its light panel.
eng::Text& AddText(eng::Engine& e, eng::Transform& parent, const char* name,
                   const std::string& text, float size, eng::Vec2 at, eng::Vec2 box = {900, 140}) {
    auto& go = e.CreateUIObject(name, &parent);
    go.rectTransform()->sizeDelta = box;
    go.rectTransform()->SetAnchoredPosition(at);
    auto& t = go.AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = size;
    t.outlineColor = eng::Color::Rgb(30, 20, 10, 220);
    t.outlineWidth = 3;
    return t;
}

// The label's box has the same 360 by 140 size as the face, so a longer label has no room beyond
// the button.
eng::Button& AddButton(eng::Engine& e, eng::Transform& parent, const char* name, const char* label,
                       const char* sprite, eng::Vec2 at) {
    auto& go = e.CreateUIObject(name, &parent);
    go.rectTransform()->SetAnchoredPosition(at);
    AddSlicedImage(go, sprite, {360, 140});
    auto& button = go.AddComponent<eng::Button>();
    AddText(e, go.transform(), "txt", label, 58, {0, 0}, {360, 140});
    return button;
}

// The full-screen canvas and its backdrop, which takes every pointer meant for the game.
eng::GameObject& BuildFrame(eng::Engine& e, const char* name, eng::Color backdrop) {
    auto& root = e.CreateUIObject(name);
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingLayerName = "UI";
    canvas.sortingOrder = kTopmostOrder;
    root.AddComponent<PVCanvasScaler>();
    // The dialog opens while the game is running, so the canvas is fitted to the current screen
    // size here.
    canvas.Fit(e.input.screenWidth, e.input.screenHeight);
    // Created before any other child of the root, so that the texts, panel and buttons added later
    // lie in front of it.
    auto& back = e.CreateUIObject("backdrop", &root.transform());
    back.rectTransform()->StretchToParent();
    back.AddComponent<eng::Image>().color = backdrop;
    return root;
}

// Only Rewarded gets the video wording; another kind falls through to the plain advert texts.
void BuildAdvert(eng::Engine& e, Kind kind, std::function<void(bool)> done) {
    eng::Engine::BuildScope scope(e);
    const bool video = kind == Kind::Rewarded;
    auto& root = BuildFrame(e, video ? "StandInVideoPopup" : "StandInAdvertPopup",
                            eng::Color::Rgb(20, 24, 38));
    eng::Transform& t = root.transform();
    AddText(e, t, "txtTitle", "Advertisement", 96, {0, 420});
    AddText(e, t, "txtKind", video ? "A rewarded video" : "A full-screen advert", 54, {0, 300});
    // The "screen" of the advert.
    auto& screen = e.CreateUIObject("screen", &t);
    AddSlicedImage(screen, "panel", {760, 430}).color = eng::Color::Rgb(250, 200, 120);
    screen.rectTransform()->SetAnchoredPosition({0, -20});
    AddText(e, screen.transform(), "txtSlogan",
            video ? "Watch to the end for the reward" : "Your advert here", 52, {0, 0}, {700, 300});
    // The dialog's fields are filled in after AddComponent, while the build scope opened at the
    // top is still in force; keep this wiring inside the function.
    auto& dialog = root.AddComponent<StandInDialog>();
    dialog.kind = kind;
    dialog.done = std::move(done);
    dialog.txtCountdown = &AddText(e, t, "txtCountdown", "", 64, {0, -340});
    dialog.btnClose = &AddButton(e, t, "btnClose", "Close", "button_red", {0, -520});
}

// The product is read only during this call, while the callback moves into the dialog and lives on
// with it. The backdrop's alpha is 170 of 255, so the game stays dimly visible behind the panel.
void BuildPurchase(eng::Engine& e, const eng::DesktopPlugin::Product& product,
                   std::function<void(bool)> done) {
    eng::Engine::BuildScope scope(e);
    auto& root = BuildFrame(e, "StandInPurchasePopup", eng::Color::Rgb(0, 0, 0, 170));
    auto& panel = e.CreateUIObject("panel", &root.transform());
    AddSlicedImage(panel, "panel", {860, 760});
    eng::Transform& t = panel.transform();
    AddText(e, t, "txtTitle", "Purchase", 84, {0, 260}, {780, 120});
    // Dark type on the light panel.
    const std::string& name = product.title.empty() ? product.id : product.title;
    // A braced list is evaluated left to right, so txtProduct is created before txtPrice. The loop
    // then undoes the outline that AddText gave them.
    for (eng::Text* text : {&AddText(e, t, "txtProduct", name, 52, {0, 120}, {780, 150}),
                            &AddText(e, t, "txtPrice", product.price, 80, {0, 0}, {780, 120})}) {
        text->color = eng::Color::Rgb(110, 62, 30);
        text->outlineWidth = 0;
    }
    auto& dialog = root.AddComponent<StandInDialog>();
    dialog.kind = Kind::Purchase;
    dialog.done = std::move(done);
    // The centres are 400 apart and each button is 360 wide, which leaves a gap of 40 between Buy
    // and Cancel.
    dialog.btnBuy = &AddButton(e, t, "btnBuy", "Buy", "button_green", {-200, -220});
    dialog.btnCancel = &AddButton(e, t, "btnCancel", "Cancel", "button_red", {200, -220});
}

class StandInStage : public eng::DesktopPlugin::Stage {
  public:
    // The back input (Escape) reaches an open dialog before anything of the game. The handler
    // lives in the engine and looks for the dialog there, so it may outlive the stage.
    explicit StandInStage(eng::Engine& engine) : engine_(engine) {
        // The result tells whether a dialog was there to take the press; with none open it is
        // false. The lambda captures the engine and not the stage.
        engine.back.Set(eng::BackInput::Level::Dialogs, [&engine] {
            StandInDialog* open = engine.FindObjectOfType<StandInDialog>();
            if (open) open->Escape();
            return open != nullptr;
        });
    }

    // An interstitial has no outcome to report, so the wrapper drops the dialog's bool and calls
    // done for true and false alike.
    void ShowInterstitial(std::function<void()> done) override {
        BuildAdvert(engine_, Kind::Interstitial, [done = std::move(done)](bool) { done(); });
    }
    void ShowRewarded(std::function<void(bool)> done) override {
        BuildAdvert(engine_, Kind::Rewarded, std::move(done));
    }
    void ShowPurchase(const eng::DesktopPlugin::Product& product,
                      std::function<void(bool)> done) override {
        BuildPurchase(engine_, product, std::move(done));
    }
    // The Show methods do not consult this, so keeping to one dialog at a time is the caller's
    // part.
    bool IsShowing() const override { return engine_.FindObjectOfType<StandInDialog>() != nullptr; }

  private:
    // Held by reference, so the engine has to outlive the stage.
    eng::Engine& engine_;
};

}  // namespace

std::unique_ptr<eng::DesktopPlugin::Stage> MakePluginStandInStage(eng::Engine& engine) {
    return std::make_unique<StandInStage>(engine);
}
