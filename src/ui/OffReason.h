#pragma once
// Why a button cannot act right now. Placed beside a PVUIButton: while `reason` gives a text the
// button's pictures and texts are greyed, and a tap shows the text as a toast instead of
// clicking, so a control that cannot act never looks live and never stays silent. An empty
// text (or no `reason`) leaves the button as it is.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace eng {
class Graphic;
}

class OffReason : public eng::Component {
  public:
    // Taps within this many seconds of the last toast show no second one.
    static constexpr double REPEAT_SECONDS = 1.0;

    std::function<std::string()> reason;

    std::string Reason() const { return reason ? reason() : std::string(); }
    // A tap: when the button is off, says why (once a second at most) and returns true.
    bool Explain();
    bool IsGreyed() const { return greyed_; }

    // Sets the reason on the button's object, adding the component when it has none.
    static OffReason& Set(eng::GameObject& button, std::function<std::string()> reason);

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void SetGreyed(bool on);

    bool greyed_ = false;
    // The greyed objects' colours as they were; by handle, as a child may go meanwhile.
    std::vector<std::pair<eng::ObjectHandle, eng::Color>> colours_;
    double lastToast_ = -1e9;
};
