// The menu's opening on several screen shapes, read through the driver's snapshot (in process):
// the logo coming in never passes over the top bar (the settings and the coin counter).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "Driver.h"
#include "SnapshotRect.h"

namespace {

using nlohmann::json;

using e2e::Rect;

// Matches what lies below a coinGroup, not the group's own rect, and the settings button itself
// but not its children.
bool InTopBar(const std::string& path) {
    return path.find("/coinGroup/") != std::string::npos || path.ends_with("/btnSetting");
}

}  // namespace

TEST(MenuIntro, TheLogoComesInClearOfTheTopBarOnEveryShape) {
    const struct {
        int width, height;
    } shapes[] = {{540, 960}, {720, 960}, {540, 1170}, {1600, 900}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        DriverOptions options;
        options.width = shape.width;
        options.height = shape.height;
        Driver driver(options);
        std::ostringstream ignored;
        driver.Execute("start Menu", ignored);
        // seen counts snapshots that hold the logo, barParts each bar rect compared with it; both
        // keep the overlap check from passing on nothing.
        int seen = 0, barParts = 0;
        // Every second frame through the opening, and the logo's bobbing after it.
        for (int frame = 0; frame < 150; frame += 2) {
            driver.Execute("frames 2", ignored);
            // A fresh stream for each snapshot, since the parse accepts one JSON document and no
            // more.
            std::ostringstream out;
            driver.Execute("state", out);
            const json s = json::parse(out.str());
            // Points into s, so it is good only within this pass; if several paths end in /logo,
            // the last one counts.
            const json* logo = nullptr;
            for (const auto& [path, r] : s["rects"].items())
                if (path.ends_with("/logo")) logo = &r;
            if (!logo) continue;
            ++seen;
            const Rect l = Rect::Of(*logo);
            for (const auto& [path, r] : s["rects"].items()) {
                if (!InTopBar(path)) continue;
                ++barParts;
                EXPECT_FALSE(l.Overlaps(Rect::Of(r)))
                    << "at " << s["t"] << " s the logo " << l << " is over " << path;
            }
        }
        // The loop takes 75 snapshots (150 frames, every second one), so the logo may be missing
        // from some of them but not from most.
        EXPECT_GT(seen, 30) << "the logo was on screen";
        // Holds only if, on average, more than one bar part was compared per snapshot with the
        // logo: 60 such snapshots need at least 61 comparisons.
        EXPECT_GT(barParts, seen) << "the top bar was on screen with it";
    }
}

TEST(MenuIntro, TheChestsStarCountSitsClearOfItsCaptionOnEveryShape) {
    // The first pair fixes the element type that the bare braces after it take on.
    for (const auto& [width, height] :
         {std::pair{540, 960}, {720, 960}, {540, 1170}, {1600, 900}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        DriverOptions options;
        options.width = width;
        options.height = height;
        Driver driver(options);
        // Kept apart so that out holds the snapshot alone when it is parsed.
        std::ostringstream ignored, out;
        driver.Execute("start Menu", ignored);
        driver.Execute("wait 3", ignored);
        driver.Execute("state", out);
        const json rects = json::parse(out.str())["rects"];
        const std::string chest = "MenuCanvas/Menu/btnChest/";
        // Checked first because [] on a const json must not be given a missing key.
        ASSERT_TRUE(rects.contains(chest + "chestBar/txtChest") &&
                    rects.contains(chest + "txtCaption"));
        const Rect count = Rect::Of(rects[chest + "chestBar/txtChest"]);
        const Rect caption = Rect::Of(rects[chest + "txtCaption"]);
        EXPECT_FALSE(count.Overlaps(caption)) << count << " over " << caption;
        // Not overlapping would also hold with the two swapped, so the order is checked too; y
        // grows downwards.
        EXPECT_LT(count.y, caption.y) << "the count is on the button, the caption under it";
    }
}
