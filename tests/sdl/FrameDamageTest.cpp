// Where a new frame differs from the last one, and resizing pictures for the size they are
// drawn at.
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "platform/sdl/Blend.h"
#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/Resample.h"
#include "platform/sdl/Rotate.h"
#include "platform/sdl/SdlRendererImpl.h"

namespace {

using eng::DrawnPiece;
using eng::PixelRect;

constexpr PixelRect kScreen{0, 0, 400, 400};

// Next compares the pieces it is given with those of the call before, so the first call sets the
// old frame and the second one returns the damage.
TEST(FrameDamage, MarksWhatAppearedVanishedChangedOrChangedPlaceInTheOrder) {
    // a and b overlap from 30 to 50, so their order can show; c lies apart from both.
    const DrawnPiece a{1, {0, 0, 50, 50}}, b{2, {30, 30, 50, 50}}, c{3, {200, 200, 20, 20}};
    struct Case {
        const char* what;
        std::vector<DrawnPiece> next;
        PixelRect expect;  // bounding box of the damage
    };
    DrawnPiece movedC = c;
    // Both the old place (200 to 220) and the new one (210 to 230) need drawing, which makes a box
    // 30 wide.
    movedC.bounds.x += 10;
    DrawnPiece recoloured = a;
    // The bounds stay the same and only the key differs, which is enough to mark the piece.
    recoloured.key = 9;
    // A swap marks the whole of b, 30 to 80: neither just its overlap with a nor a as well. A
    // piece wholly off the screen marks nothing.
    const Case cases[] = {
        {"nothing changed", {a, b, c}, {}},
        {"a piece moved", {a, b, movedC}, {200, 200, 30, 20}},
        {"a piece changed", {recoloured, b, c}, {0, 0, 50, 50}},
        {"a piece vanished", {a, c}, {30, 30, 50, 50}},
        {"a piece appeared", {a, b, c, DrawnPiece{4, {300, 0, 10, 10}}}, {300, 0, 10, 10}},
        {"two pieces swapped their order", {b, a, c}, {30, 30, 50, 50}},
        {"off the screen", {a, b, c, DrawnPiece{5, {-50, -50, 20, 20}}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        eng::FrameDamage damage;
        ASSERT_EQ(damage.Next({a, b, c}, kScreen, true).size(), 1u);
        std::vector<DrawnPiece> next = k.next;
        PixelRect box;
        // The box starts out empty, so a union with an empty rectangle must give the other one;
        // otherwise damage at 200 would stretch back to 0.
        for (const PixelRect& r : damage.Next(std::move(next), kScreen, false)) box = box.Union(r);
        EXPECT_EQ(box, k.expect);
    }
}

TEST(FrameDamage, AreasAreDisjointAndHoldEveryPieceThatCannotBeCut) {
    eng::FrameDamage damage;
    std::vector<DrawnPiece> first;
    // A diagonal chain: with steps of 15 and sides of 40 neighbours overlap, and so do the pieces
    // changed below, at 0 to 40, 30 to 70 and so on. Their damage has to be joined or cut apart
    // before it is disjoint.
    for (int i = 0; i < 10; ++i) first.push_back({uint64_t(i), {i * 15, i * 15, 40, 40}});
    DrawnPiece turned{99, {100, 300, 80, 80}, false};  // a rotated picture: redrawn whole
    first.push_back(turned);
    damage.Next(std::vector<DrawnPiece>(first), kScreen, true);
    std::vector<DrawnPiece> next = first;
    for (int i = 0; i < 10; i += 2) next[size_t(i)].key += 100;
    next.push_back({200, {170, 290, 20, 20}});  // overlaps the rotated picture's corner
    // The rotated piece keeps its key and bounds. The new piece covers a 10 x 10 corner of it, and
    // that is enough to have it redrawn whole.
    const auto& areas = damage.Next(std::move(next), kScreen, false);
    ASSERT_FALSE(areas.empty());
    bool holdsTurned = false;
    for (size_t i = 0; i < areas.size(); ++i) {
        for (size_t j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(areas[i].Intersects(areas[j]));
        // A single area must hold the piece; being covered by two areas together does not count.
        holdsTurned = holdsTurned || areas[i].Contains(turned.bounds);
    }
    EXPECT_TRUE(holdsTurned);
}

TEST(Resample, ShrinkingAveragesAndTransparencyLendsNoColour) {
    // Four columns: opaque red, opaque blue, then transparent black, opaque green.
    const uint32_t red = 0xffff0000, blue = 0xff0000ff, clear = 0x00000000, green = 0xff00ff00;
    // Two equal rows of four pixels, written as 0xAARRGGBB. The first target is 2 x 1, so a result
    // pixel averages a block of 2 x 2.
    const std::vector<uint32_t> src = {red, blue, clear, green, red, blue, clear, green};
    const std::vector<uint32_t> out = eng::ResamplePixels(src.data(), 4, 4, 2, 2, 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], 0xff800080u);  // half red, half blue
    // Colour is weighted by alpha: the clear pixels halve the alpha to 0x80 but leave green at
    // 0xff, where a plain average would give 0x80 for both.
    EXPECT_EQ(out[1], 0x8000ff00u);  // green at half cover, not darkened
    const std::vector<uint32_t> same = eng::ResamplePixels(src.data(), 4, 4, 2, 4, 2);
    EXPECT_EQ(same, src);
    EXPECT_TRUE(eng::ResamplePixels(src.data(), 4, 4, 2, 0, 2).empty());
}

TEST(Resample, APassingSizeIsStretchedFromAHalvingNearItOrOneCopyPerStep) {
    // A square picture of 912 (halvings 456, 228, 114, ...) and a wide one of 640 x 192.
    struct Case {
        const char* what;
        int w, h, dw, dh;
        eng::CopySize want;
    };
    // A halving serves from about 0.8 to 1.25 times its size: 570 / 456 is 1.25, 365 / 456 just
    // over 0.8. Outside that, sizes are rounded up to a step: 571 to 640, 300 to 320, 500 to 512.
    // Where the shape is kept to within a pixel, the height follows from the width (512 * 192 /
    // 640 = 153.6, so 154). A squashed picture steps its sides separately, so 100 and 99 both
    // become 112.
    const Case cases[] = {
        {"just under the first halving", 912, 912, 454, 454, {456, 456}},
        {"a quarter over it", 912, 912, 570, 570, {456, 456}},
        {"four fifths of it", 912, 912, 365, 365, {456, 456}},
        {"more than a quarter over it: the ladder", 912, 912, 571, 571, {640, 640}},
        {"between two halvings: the ladder", 912, 912, 300, 300, {320, 320}},
        {"a pixel off the square shape: one copy a step", 912, 912, 300, 299, {320, 320}},
        {"the other pixel off", 912, 912, 299, 300, {320, 320}},
        {"near a small halving", 912, 912, 60, 60, {57, 57}},
        {"a wide picture in its shape", 640, 192, 500, 150, {512, 154}},
        {"a wide picture a pixel off", 640, 192, 500, 151, {512, 154}},
        {"squashed: each side on the ladder", 640, 192, 500, 100, {512, 112}},
        {"squashed, a pixel off", 640, 192, 500, 99, {512, 112}},
        {"a halving of a wide picture", 640, 192, 330, 100, {320, 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::CopySize got = eng::NearbyCopySize(c.w, c.h, c.dw, c.dh);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
    }
}

TEST(Turn, QuarterTurnsMovePixelsExactlyAndOtherAnglesKeepTheirPixelsInside) {
    // A 3 x 2 picture, a b c over d e f, turned about a pixel corner.
    struct Case {
        const char* what;
        // The picture's width and height as vectors on screen. Upright they are (3, 0) and (0, 2);
        // a quarter turn clockwise makes them (0, 3) and (-2, 0).
        float exX, exY, eyX, eyY;
        int w, h;
        std::vector<uint32_t> want;
    };
    const uint32_t a = 0xff000001, b = 0xff000002, c = 0xff000003, d = 0xff000004, e = 0xff000005,
                   f = 0xff000006;
    // The picture's edges on screen (y down), and what lands on the pixels around its centre.
    const Case cases[] = {
        {"upright", 3, 0, 0, 2, 4, 2, {a, b, c, 0, d, e, f, 0}},
        {"a quarter turn clockwise", 0, 3, -2, 0, 2, 4, {d, a, e, b, f, c, 0, 0}},
        {"half a turn", -3, 0, 0, -2, 4, 2, {0, f, e, d, 0, c, b, a}},
    };
    const std::vector<uint32_t> src = {a, b, c, d, e, f};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const eng::TurnedPicture t =
            eng::TurnPixels(src.data(), 3, 3, 2, k.exX, k.exY, k.eyX, k.eyY);
        // The box is centred on the turning point and its sides come out even here, so a width of
        // 3 becomes 4 and leaves one column clear.
        EXPECT_EQ(t.w, k.w);
        EXPECT_EQ(t.h, k.h);
        EXPECT_EQ(t.x, -k.w / 2);
        EXPECT_EQ(t.pixels, k.want);
    }
    // Thirty degrees: every pixel is one of the picture's or transparent, and about the
    // picture's area is covered.
    const std::vector<uint32_t> red(40 * 20, 0xffff0000);
    const float cs = std::cos(0.5236f), sn = std::sin(0.5236f);
    const eng::TurnedPicture t =
        eng::TurnPixels(red.data(), 40, 40, 20, 40 * cs, 40 * sn, -20 * sn, 20 * cs);
    long covered = 0;
    for (uint32_t p : t.pixels) {
        // Pixels are picked, not mixed: a blend along the rim would show up as a third value.
        EXPECT_TRUE(p == 0 || p == 0xffff0000u);
        covered += p != 0;
    }
    // 40 * 20 = 800, with 5 percent allowed for the stair steps along the slanted edges.
    EXPECT_NEAR(double(covered), 800, 40);
    // (1, 1) and (2, 2) are parallel, so the picture has no area and the result is empty.
    EXPECT_TRUE(eng::TurnPixels(red.data(), 40, 40, 20, 1, 1, 2, 2).pixels.empty());  // flat
}

TEST(Turn, ARoundPictureTurnsInTheBoxOfItsCircleWithEveryPixelAsTheWholeTurnHasIt) {
    // A ring of radius 9..12 about the centre of a 30 x 30 picture, its corners transparent.
    constexpr int kSide = 30;
    std::vector<uint32_t> ring(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double d = std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0);
            // The pixel's index serves as its colour, so one taken from the wrong place is
            // noticed. The half alpha makes the blend further down depend on what lies underneath.
            if (d >= 9 && d <= 12)
                ring[size_t(y) * kSide + size_t(x)] = 0x80000000u | uint32_t(y * kSide + x);
        }
    // Distance from the centre to the farthest visible part. The ring ends at 12, and a fully
    // clear picture gives 0.
    const float reach = eng::VisibleReach(ring.data(), kSide, kSide, kSide);
    EXPECT_GT(reach, 11.5);
    EXPECT_LE(reach, 12);
    EXPECT_EQ(eng::VisibleReach(std::vector<uint32_t>(16, 0).data(), 4, 4, 4), 0);
    struct Case {
        const char* what;
        float degrees, sx, sy;  // drawn sx and sy times its size
    };
    const Case cases[] = {
        {"upright", 0, 1, 1},
        {"turned 45 degrees", 45, 1, 1},
        {"turned 30 degrees", 30, 1, 1},
        {"turned and drawn larger", 60, 1.5f, 1.5f},
        {"turned and squashed", 20, 1.4f, 0.6f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const float cs = std::cos(k.degrees * 3.14159265f / 180),
                    sn = std::sin(k.degrees * 3.14159265f / 180);
        const float exX = kSide * k.sx * cs, exY = kSide * k.sx * sn;
        const float eyX = -kSide * k.sy * sn, eyY = kSide * k.sy * cs;
        const eng::TurnedPicture whole =
            eng::TurnPixels(ring.data(), kSide, kSide, kSide, exX, exY, eyX, eyY);
        const eng::TurnedBox box = eng::TurnBox(kSide, kSide, exX, exY, eyX, eyY, reach);
        EXPECT_LE(box.w, whole.w);
        EXPECT_LE(box.h, whole.h);
        if (k.degrees == 45) {
            // The turned square is about 30 * 1.41 = 42 wide, the circle's box about 2 * 12 = 24.
            EXPECT_LT(box.w, whole.w - 8);
        }
        // Written into a buffer that held something else: every pixel of the box is set.
        std::vector<uint32_t> cut(size_t(box.w) * box.h, 0xdeadbeefu);
        eng::TurnInto(ring.data(), kSide, kSide, kSide, exX, exY, eyX, eyY, reach, box, cut.data(),
                      box.w);
        long differ = 0, shown = 0;
        for (int j = 0; j < whole.h; ++j)
            for (int i = 0; i < whole.w; ++i) {
                // Both boxes are placed relative to the turning point, so the difference of their
                // corners leads from one to the other.
                const int x = whole.x + i - box.x, y = whole.y + j - box.y;
                const bool inside = x >= 0 && y >= 0 && x < box.w && y < box.h;
                const uint32_t want = whole.pixels[size_t(j) * whole.w + size_t(i)];
                // A pixel outside the box counts as clear, so a visible one left out is a
                // difference too.
                differ += (inside ? cut[size_t(y) * box.w + size_t(x)] : 0u) != want;
                shown += want != 0;
            }
        // Keeps two empty pictures from passing as equal. The ring covers about 198 pixels, and
        // squashed by 1.4 * 0.6 about 166.
        EXPECT_GT(shown, 150);
        EXPECT_EQ(differ, 0);
        // Blended straight over target pixels, for a part of the box reaching past its edge:
        // what blending the turned picture there gives, and the rest left as it was.
        const eng::TurnedBox part{box.w / 4, -3, box.w / 2 + 10, box.h / 2};
        const uint32_t under = 0xff204060u;
        std::vector<uint32_t> target(size_t(part.w) * part.h, under);
        eng::TurnOver(ring.data(), kSide, kSide, kSide, exX, exY, eyX, eyY, reach, box, part,
                      target.data(), part.w);
        long wrong = 0;
        for (int j = 0; j < part.h; ++j)
            for (int i = 0; i < part.w; ++i) {
                const int x = part.x + i, y = part.y + j;
                // The expected pixel is built from the cut checked above; outside the box it stays
                // the background.
                uint32_t want = under;
                if (x >= 0 && y >= 0 && x < box.w && y < box.h)
                    eng::BlendRow(&cut[size_t(y) * box.w + size_t(x)], &want, 1);
                wrong += target[size_t(j) * part.w + size_t(i)] != want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
