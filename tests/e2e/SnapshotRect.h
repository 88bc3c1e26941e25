#pragma once
// A snapshot's `rect` ([x, y, w, h] in screen pixels, y down) and the tests made on it.
#include <ostream>

#include <nlohmann/json.hpp>

namespace e2e {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    static Rect Of(const nlohmann::json& r) { return {r[0], r[1], r[2], r[3]}; }
    bool Inside(const Rect& o, float slack = 0.5f) const {
        return x >= o.x - slack && y >= o.y - slack && x + w <= o.x + o.w + slack &&
               y + h <= o.y + o.h + slack;
    }
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "[" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "]";
}

}  // namespace e2e
