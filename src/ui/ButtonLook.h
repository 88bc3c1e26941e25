#pragma once
// How a button shows what it can do. Every PVUIButton has one:
// - off: while `offReason` gives a text the button's pictures and texts are greyed, and a tap
//   shows the text as a toast instead of clicking, so a control that cannot act never looks
//   live and never stays silent. An empty text (or no `offReason`) leaves the button live.
// - hover (a mouse over it) lightens it, pressed (any pointer held on it) darkens it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class ButtonLook : public eng::Component {
  public:
    enum class Look { Normal, Hover, Pressed, Off };

    // Taps within this many seconds of the last toast show no second one.
    static constexpr double REPEAT_SECONDS = 1.0;

    std::function<std::string()> offReason;
    // Shows a reason to the player; the toasts set it when they wake (no toasts: said to no one).
    static std::function<void(const std::string&)> tell;

    std::string Reason() const { return offReason ? offReason() : std::string(); }
    // A tap: when the button is off, says why (once a second at most) and returns true.
    bool Explain();
    Look look() const { return look_; }
    bool IsGreyed() const { return look_ == Look::Off; }

    // Sets the reason on the button's object, adding the component when it has none.
    static ButtonLook& SetOffReason(eng::GameObject& button, std::function<std::string()> reason);
    // A picture or text of the button that keeps its colours in every look: a caption that
    // tells why the control is off has to stay readable while the rest is greyed.
    void KeepColour(const eng::GameObject& part) { keep_.push_back(part.handle()); }

    void OnPointerEnter(const eng::PointerEventData& data) override;
    void OnPointerExit(const eng::PointerEventData& data) override;
    void OnPointerDown(const eng::PointerEventData& data) override;
    void OnPointerUp(const eng::PointerEventData& data) override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Show(Look look);

    Look look_ = Look::Normal;
    bool hovered_ = false, pressed_ = false;
    // The tinted objects' colours as they were; by handle, as a child may go meanwhile.
    std::vector<std::pair<eng::ObjectHandle, eng::Color>> colours_;
    std::vector<eng::ObjectHandle> keep_;
    double lastToast_ = -1e9;
};
