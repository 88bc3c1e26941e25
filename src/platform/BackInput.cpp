#include "platform/BackInput.h"

namespace eng {

bool BackInput::Process() {
    bool taken = false;
    for (; pending_ > 0; --pending_)
        for (size_t i = handlers_.size(); i-- > 0;) {
            // A copy: the handler may replace itself (a popup closing, a scene loading).
            const Handler handler = handlers_[i];
            if (handler && handler()) {
                taken = true;
                break;
            }
        }
    return taken;
}

}  // namespace eng
