// The draw list: what is drawn, in which order, and where on the screen.
#include "platform/sdl/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/ParticleSystem.h"
#include "platform/Tween.h"
#include "platform/UI.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using sdltest::AddGraphic;
using sdltest::AddSprite;

// Names of the sprites drawn, back to front.
std::vector<std::string> DrawnOrder(const eng::DrawList& list) {
    // An item without a sprite, such as a text or a plain white shape, appears as "?", so the
    // result has one entry per item and its positions match those in list.items().
    std::vector<std::string> out;
    for (const auto& item : list.items()) out.push_back(item.sprite ? item.sprite->path : "?");
    return out;
}

// Mean of the corner positions taken through the indices, so a corner shared by two triangles
// counts twice. In a quad split along a diagonal the two doubled corners lie opposite each other,
// and the mean is still the middle. The item must have indices: a count of 0 gives no usable
// position.
Vec2 Centre(const eng::DrawList& list, const eng::DrawItem& item) {
    Vec2 sum;
    for (int i = 0; i < item.indexCount; ++i) {
        const auto& v = list.vertices()[list.indices()[item.firstIndex + i]];
        sum = sum + Vec2{v.x, v.y};
    }
    return sum * (1.f / item.indexCount);
}

// Sums half the absolute cross product of two edges per triangle, so the winding does not matter.
// A 10 x 10 quad gives 50 + 50 = 100. Where triangles overlap, the shared part counts once for
// each of them, which the particle test relies on.
float Area(const eng::DrawList& list, const eng::DrawItem& item) {
    float a = 0;
    for (int i = 0; i < item.indexCount; i += 3) {
        const auto& p = list.vertices()[list.indices()[item.firstIndex + i]];
        const auto& q = list.vertices()[list.indices()[item.firstIndex + i + 1]];
        const auto& r = list.vertices()[list.indices()[item.firstIndex + i + 2]];
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

// GoogleTest makes a new fixture for each test, so one test's scene does not reach the next.
// Members are destroyed in reverse order: the list, whose items can point at components of the
// scene, goes first, then the engine, then the assets.
class DrawListTest : public ::testing::Test {
  protected:
    // The name given here comes back as sprite->path, which is what DrawnOrder reports, so the
    // tests tell pictures apart by it.
    eng::SpritePtr Pic(const std::string& name, int w = 20, int h = 20) {
        return assets.Png(name, w, h, {255, 255, 255, 255});
    }
    sdltest::TempAssets assets;
    eng::Engine engine;
    eng::DrawList list;
};

TEST_F(DrawListTest, SortsByLayerThenCanvasThenOrderThenDepth) {
    sdltest::MakeCamera(engine, 5);
    struct Case {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // Created in a shuffled order on purpose.
    const Case cases[] = {
        {"tut", "Tut", 0, 0},
        {"floor2_low", "Floor2", -10, 0},
        {"floor1_near", "Floor1", 500, -5},
        {"default_hi", "Default", 1000, 0},
        {"move", "Move", 0, 0},
        {"floor1_far", "Floor1", 500, 5},
        {"unknown", "NoSuchLayer", 0, 0},
        {"floor1", "Floor1", 500, 0},
        {"ui_sprite", "UI", 100, 0},
    };
    for (const Case& c : cases)
        AddSprite(engine, c.name, Pic(c.name), c.layer, c.order, {0, 0, c.z});
    // A canvas on the UI layer (drawn after the UI layer's sprites whatever their order) and
    // one placed on the Default layer (after Default sprites, before the floors).
    auto& ui = sdltest::MakeCanvas(engine, "UI", -50);
    AddGraphic<eng::Image>(engine, "img", ui.transform(), {0, 0}, {10, 10}).sprite =
        Pic("ui_image");
    auto& low = sdltest::MakeCanvas(engine, "Default", 0);
    AddGraphic<eng::Image>(engine, "img", low.transform(), {0, 0}, {10, 10}).sprite =
        Pic("default_canvas");

    list.Build(engine, 200, 200);
    // The layer counts first: floor2_low at -10 still follows the Floor1 sprites at 500. Within a
    // layer a canvas follows the sprites, so ui_image on a canvas of order -50 comes after
    // ui_sprite at 100. At equal order the farther sprite is drawn first: z 5, then 0, then -5.
    // The sprite with the unknown layer name comes out ahead of default_hi.
    EXPECT_EQ(DrawnOrder(list),
              (std::vector<std::string>{"unknown", "default_hi", "default_canvas", "floor1_far",
                                        "floor1", "floor1_near", "floor2_low", "move", "tut",
                                        "ui_sprite", "ui_image"}));
}

// The canvas is walked depth first: a node, then its children, then its next sibling, so a child
// covers its parent and a later sibling covers both.
TEST_F(DrawListTest, CanvasDrawsItsSubtreeInChildOrderAndSiblingsWithEqualKeysInTreeOrder) {
    sdltest::MakeCamera(engine, 5);
    auto& canvas = sdltest::MakeCanvas(engine);
    auto& panel = AddGraphic<eng::Image>(engine, "panel", canvas.transform(), {0, 0}, {50, 50});
    panel.sprite = Pic("panel");
    AddGraphic<eng::Image>(engine, "a", panel.transform(), {0, 0}, {5, 5}).sprite = Pic("child_a");
    AddGraphic<eng::Image>(engine, "b", canvas.transform(), {0, 0}, {5, 5}).sprite = Pic("after");
    // Created after "b" but placed under the panel, so it is drawn before "b": the place in the
    // tree counts, not the time of creation.
    AddGraphic<eng::Image>(engine, "c", panel.transform(), {0, 0}, {5, 5}).sprite = Pic("child_c");
    // The tile and its two children share layer, order and depth, so nothing but the tree
    // separates them: the parent first, then the children as they were added.
    auto& tile = AddSprite(engine, "tile", Pic("bg"), "Floor1", 7);
    AddSprite(engine, "icon", Pic("icon"), "Floor1", 7, {}, &tile.transform());
    AddSprite(engine, "shadow", Pic("shadow"), "Floor1", 7, {}, &tile.transform());

    list.Build(engine, 200, 200);
    EXPECT_EQ(DrawnOrder(list), (std::vector<std::string>{"bg", "icon", "shadow", "panel",
                                                          "child_a", "child_c", "after"}));

    // Moving a child to the front of its parent draws it first.
    engine.Find("Canvas/b")->transform().SetAsFirstSibling();
    list.Build(engine, 200, 200);
    // The three board sprites fill positions 0 to 2, so 3 is the first thing the canvas draws. "b"
    // now comes ahead of the panel.
    EXPECT_EQ(DrawnOrder(list).at(3), "after");
}

TEST_F(DrawListTest, SkipsWhatIsNotShown) {
    sdltest::MakeCamera(engine, 5);
    auto& shown = AddSprite(engine, "shown", Pic("shown"), "Default", 0);
    auto& hiddenParent = AddSprite(engine, "hiddenParent", Pic("hidden_parent"), "Default", 0);
    AddSprite(engine, "child", Pic("child_of_hidden"), "Default", 0, {}, &hiddenParent.transform());
    // Switching off the parent hides the child as well, although the child itself was not switched
    // off.
    hiddenParent.gameObject().SetActive(false);
    AddSprite(engine, "disabled", Pic("disabled"), "Default", 0).SetEnabled(false);
    // A renderer without a sprite draws nothing, unlike an Image without one, which becomes a
    // plain white shape (see the canvas group test).
    AddSprite(engine, "noSprite", nullptr, "Default", 0);
    // Zero alpha leaves no item at all, rather than an item with invisible vertices.
    AddSprite(engine, "clear", Pic("clear"), "Default", 0).color = {1, 1, 1, 0};
    auto& canvas = sdltest::MakeCanvas(engine);
    auto& group = canvas.gameObject().AddComponent<eng::CanvasGroup>();
    AddGraphic<eng::Image>(engine, "faded", canvas.transform(), {0, 0}, {5, 5}).sprite =
        Pic("faded");
    AddGraphic<eng::Text>(engine, "empty", canvas.transform(), {0, 0}, {5, 5});
    // A graphic outside any canvas is not drawn either.
    auto& loose = engine.CreateUIObject("loose");
    loose.AddComponent<eng::Image>().sprite = Pic("loose");
    // The image keeps its own colour; the group above it is what takes it out of the list.
    group.alpha = 0;

    list.Build(engine, 200, 200);
    EXPECT_EQ(DrawnOrder(list), (std::vector<std::string>{"shown"}));
    // Turns the visible set round and builds with the same list, so neither the items of the first
    // build nor its choice of what to skip may linger. The disabled, clear, empty and loose
    // objects stay out both times.
    shown.gameObject().SetActive(false);
    hiddenParent.gameObject().SetActive(true);
    group.alpha = 1;
    list.Build(engine, 200, 200);
    EXPECT_EQ(DrawnOrder(list),
              (std::vector<std::string>{"hidden_parent", "child_of_hidden", "faded"}));
}

// Follows a sprite from picture pixels to world units, through its transform and on to screen
// pixels. World y grows upwards and screen y downwards, so the camera step also flips y.
TEST_F(DrawListTest, WorldSpritesGoThroughTheMainCameraWithTheirTransform) {
    // Half-height 5 on a 200 px tall screen: 20 px per world unit; camera at (1, 0).
    sdltest::MakeCamera(engine, 5, {1, 0, -10});
    auto& sr = AddSprite(engine, "s", Pic("wide", 40, 20), "Default", 0, {2, 2, 0});
    // The sprite at (2, 2) lies 1 right of and 2 above the camera at (1, 0): 100 + 20 = 120 across
    // and 100 - 40 = 60 down.
    list.Build(engine, 200, 200);
    ASSERT_EQ(list.items().size(), 1u);
    const auto* v = &list.vertices()[0];
    // 40x20 px at 100 px per unit = 0.4 x 0.2 world = 8 x 4 screen px, centred on (120, 60).
    EXPECT_FLOAT_EQ(v[0].x, 116);  // top left
    EXPECT_FLOAT_EQ(v[0].y, 58);
    EXPECT_FLOAT_EQ(v[2].x, 124);  // bottom right
    EXPECT_FLOAT_EQ(v[2].y, 62);

    // Rotated a quarter turn (counter-clockwise) and scaled twice: 8 px wide, 16 px tall.
    sr.transform().SetLocalEulerAngles({0, 0, 90});
    sr.transform().SetLocalScale({2, 2, 1});
    sr.color = {1, 0.5f, 0, 0.5f};
    list.Build(engine, 200, 200);
    // Build may move the vertex storage, so the pointer taken before it has to be fetched again.
    v = &list.vertices()[0];
    EXPECT_NEAR(v[0].x, 116, 1e-3);  // the picture's top left corner turned to the bottom left
    EXPECT_NEAR(v[0].y, 68, 1e-3);
    // The bottom right corner has turned to the top right: half of 8 px beside 120 and half of 16
    // px above 60.
    EXPECT_NEAR(v[2].x, 124, 1e-3);
    EXPECT_NEAR(v[2].y, 52, 1e-3);
    // 0.5 becomes 128, which is 127.5 rounded up. Red stays 255 at half alpha, so the vertex
    // colour is not multiplied by its alpha.
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 128);
    EXPECT_EQ(v[0].a, 128);
}

// A sprite below a camera in the tree is projected by that camera and goes behind the main
// camera's sprites whatever its keys say: bg has TutUI and 999, board has Default and -100, yet bg
// comes first.
TEST_F(DrawListTest, SpritesUnderAnotherCameraUseItAndDrawBehindEverything) {
    sdltest::MakeCamera(engine, 5);
    // The camera made first serves as the main one. This one shows twice the height, 20 units on
    // 200 px, so 10 px per unit.
    auto& bgCam = sdltest::MakeCamera(engine, 10);
    AddSprite(engine, "board", Pic("board"), "Default", -100);
    AddSprite(engine, "bg", Pic("bg", 100, 100), "TutUI", 999, {}, &bgCam.transform());
    list.Build(engine, 200, 200);
    ASSERT_EQ(DrawnOrder(list), (std::vector<std::string>{"bg", "board"}));
    // 1 x 1 world at 10 px per unit.
    const auto* v = &list.vertices()[list.indices()[list.items()[0].firstIndex]];
    // The 100 px picture is 1 world unit and so 10 px wide, 5 to either side of the middle at 100.
    // The main camera's 20 px per unit would give 90 to 110.
    EXPECT_FLOAT_EQ(v[0].x, 95);
    EXPECT_FLOAT_EQ(v[2].x, 105);
}

// No camera is made here: canvas graphics are placed from the screen size and the canvas scale
// alone.
TEST_F(DrawListTest, CanvasGroupsMultiplyAndCanvasUnitsScaleToPixels) {
    auto& canvas = sdltest::MakeCanvas(engine);
    canvas.Fit(540, 960);  // half the reference: 0.5 px per canvas unit
    auto& outer = engine.CreateUIObject("outer", &canvas.transform());
    outer.AddComponent<eng::CanvasGroup>().alpha = 0.5f;
    auto& inner = engine.CreateUIObject("inner", &outer.transform());
    inner.AddComponent<eng::CanvasGroup>().alpha = 0.5f;
    auto& img = AddGraphic<eng::Image>(engine, "img", inner.transform(), {100, 200}, {40, 20});
    img.color = {1, 1, 1, 0.8f};
    list.Build(engine, 540, 960);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].sprite, nullptr);  // no picture: a plain white shape
    const auto* v = &list.vertices()[0];
    // 0.2 of 255 is 51. If one of the two groups were left out it would be 102.
    EXPECT_EQ(v[0].a, 51);  // 0.8 * 0.5 * 0.5
    const Vec2 c = Centre(list, list.items()[0]);
    // The image lies 100 right of and 200 above the canvas centre at (270, 480). At 0.5 px per
    // unit that is 50 px right and 100 px up, and up means a smaller y.
    EXPECT_FLOAT_EQ(c.x, 270 + 50);
    EXPECT_FLOAT_EQ(c.y, 480 - 100);
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 20);
}

// The borders split the picture into a 3 x 3 grid with six indices per cell. The corners keep
// their size and the middle takes what is left, down to the width where the borders no longer fit
// side by side.
TEST_F(DrawListTest, SlicedPanelsKeepTheirBordersAtAnySize) {
    assets.Text("ui/slices.json", R"({"panel": {"left": 10, "right": 10, "top": 6, "bottom": 6}})");
    auto panelPic = assets.Png("ui/panel", 30, 30, {255, 255, 255, 255});
    // The checks below need borders, so the test stops here if slices.json was not applied to the
    // picture.
    ASSERT_FALSE(panelPic->border.IsZero());
    auto& canvas = sdltest::MakeCanvas(engine);
    canvas.Fit(1080, 1920);
    auto& img = AddGraphic<eng::Image>(engine, "panel", canvas.transform(), {0, 0}, {300, 100});
    img.sprite = panelPic;
    img.type = eng::Image::Type::Sliced;
    // 600 after 300 shows that the corners do not grow with the panel; 15 is less than the two
    // side borders together, which need 20.
    for (float width : {300.f, 600.f, 15.f}) {
        img.transform().gameObject().rectTransform()->sizeDelta = {width, 100};
        list.Build(engine, 1080, 1920);
        ASSERT_EQ(list.items().size(), 1u);
        const auto& item = list.items()[0];
        // Too narrow for both side borders: no middle column is left.
        EXPECT_EQ(item.indexCount, (width > 20 ? 9 : 6) * 6) << width;
        // v[0], v[1] and v[2] are the top left, top right and bottom right of the first cell. At
        // width 15 the corner shrinks to 7.5; the height of 100 has room for 6 + 6, so the top
        // border stays 6.
        const auto* v = &list.vertices()[list.indices()[item.firstIndex]];
        // First cell: the top left corner, 10 x 6 (borders shrink only when they do not fit).
        const float corner = std::min(10.f, width / 2);
        EXPECT_FLOAT_EQ(v[1].x - v[0].x, corner) << width;
        EXPECT_FLOAT_EQ(v[2].y - v[1].y, 6) << width;
        // The texture is cut at 10 of 30 pixels even at width 15: a shrunken corner shows the
        // picture's whole corner squeezed, not a part of it.
        EXPECT_FLOAT_EQ(v[1].u, 10.f / 30) << width;
        // The cells add up to the full panel: 30000, 60000 and 1500.
        EXPECT_NEAR(Area(list, item), width * 100, 1e-2) << width;
    }

    // A sliced board sprite: borders in world units (pixels / pixels per unit).
    sdltest::MakeCamera(engine, 5);
    auto& sr = AddSprite(engine, "bar", panelPic, "Default", 0);
    sr.size = {5, 1};
    list.Build(engine, 200, 200);
    // The canvas from above is still in the scene but is drawn after the board, so the new sprite
    // is item 0.
    const auto& item = list.items()[0];
    EXPECT_EQ(item.indexCount, 9 * 6);
    const auto* v = &list.vertices()[list.indices()[item.firstIndex]];
    // A border of 10 px at 100 px per unit is 0.1 world units, which the camera shows as 2 px,
    // while the whole bar is 5 * 20 = 100 px wide.
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 0.1f * 20);
}

// A partial fill cuts the quad and its texture range by the same share, so the picture is
// uncovered bit by bit and not squeezed into the smaller area.
TEST_F(DrawListTest, HorizontalAndVerticalFillsCutThePictureFromTheirOrigin) {
    auto& canvas = sdltest::MakeCanvas(engine);
    canvas.Fit(1080, 1920);
    auto& img = AddGraphic<eng::Image>(engine, "bar", canvas.transform(), {0, 0}, {100, 40});
    img.sprite = Pic("bar");
    img.type = eng::Image::Type::Filled;
    struct Case {
        eng::Image::FillMethod method;
        int origin;
        float amount;
        float xMin, xMax, yMin, yMax;  // screen
        float u0, u1, v0, v1;
    };
    using M = eng::Image::FillMethod;
    // The full bar spans x 490 to 590 and y 940 to 980 round the centre (540, 960). Origin 0 is
    // the left or the bottom, 1 the right or the top. A quarter from the left ends at 490 + 25 =
    // 515; from the right it starts at 590 - 25 = 565. The lower half has v from 0.5 to 1, since v
    // grows downwards like the screen's y.
    const Case cases[] = {
        {M::Horizontal, 0, 0.25f, 490, 515, 940, 980, 0, 0.25f, 0, 1},
        {M::Horizontal, 1, 0.25f, 565, 590, 940, 980, 0.75f, 1, 0, 1},
        {M::Vertical, 0, 0.5f, 490, 590, 960, 980, 0, 1, 0.5f, 1},
        {M::Vertical, 1, 0.5f, 490, 590, 940, 960, 0, 1, 0, 0.5f},
    };
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        list.Build(engine, 1080, 1920);
        ASSERT_EQ(list.items().size(), 1u);
        const auto* v = &list.vertices()[0];  // top left, top right, bottom right, bottom left
        EXPECT_FLOAT_EQ(v[0].x, c.xMin);
        EXPECT_FLOAT_EQ(v[1].x, c.xMax);
        EXPECT_FLOAT_EQ(v[0].y, c.yMin);
        EXPECT_FLOAT_EQ(v[2].y, c.yMax);
        EXPECT_FLOAT_EQ(v[0].u, c.u0);
        EXPECT_FLOAT_EQ(v[1].u, c.u1);
        EXPECT_FLOAT_EQ(v[0].v, c.v0);
        EXPECT_FLOAT_EQ(v[2].v, c.v1);
    }
    // An empty fill leaves no item, rather than a quad without width.
    img.fillAmount = 0;
    list.Build(engine, 1080, 1920);
    EXPECT_TRUE(list.items().empty());
}

// An area tells how much is shown but not which part. The first loops therefore check the amount
// for the four origins in both directions, and the second block checks the place.
TEST_F(DrawListTest, RadialFillSweepsFromItsOriginInItsDirection) {
    auto& canvas = sdltest::MakeCanvas(engine);
    canvas.Fit(1080, 1920);
    auto& img = AddGraphic<eng::Image>(engine, "dial", canvas.transform(), {0, 0}, {100, 100});
    img.sprite = Pic("dial");
    img.type = eng::Image::Type::Filled;
    img.fillMethod = eng::Image::FillMethod::Radial360;
    // On a square, every eighth of a turn covers an eighth of the area.
    for (int origin = 0; origin < 4; ++origin)
        for (bool cw : {true, false})
            for (int eighths = 1; eighths <= 8; ++eighths) {
                img.fillOrigin = origin;
                img.fillClockwise = cw;
                img.fillAmount = eighths / 8.f;
                list.Build(engine, 1080, 1920);
                ASSERT_EQ(list.items().size(), 1u);
                // Lines from the centre at steps of 45 degrees cut the square into eight triangles
                // of 50 * 50 / 2 = 1250, so three eighths give 3750 and the full turn 10000.
                EXPECT_NEAR(Area(list, list.items()[0]), 10000 * eighths / 8.f, 0.5)
                    << origin << cw << eighths;
            }
    // A quarter from the top: clockwise covers the top right, counter-clockwise the top left.
    struct Case {
        bool clockwise;
        float minX, maxX;
    };
    // The square spans x 490 to 590 with its centre at 540, so a quarter from the top lies wholly
    // on one side of 540, and the direction decides which.
    for (const Case c : {Case{true, 540, 590}, Case{false, 490, 540}}) {
        img.fillOrigin = 2;
        img.fillClockwise = c.clockwise;
        img.fillAmount = 0.25f;
        list.Build(engine, 1080, 1920);
        const auto& item = list.items()[0];
        for (int i = 0; i < item.indexCount; ++i) {
            const auto& v = list.vertices()[list.indices()[item.firstIndex + i]];
            // The bounds are widened by a thousandth of a pixel for rounding in the computed
            // corners of the sweep.
            EXPECT_GE(v.x, c.minX - 1e-3);
            EXPECT_LE(v.x, c.maxX + 1e-3);
            EXPECT_LE(v.y, 960 + 1e-3);  // the upper half (screen y grows downwards)
        }
    }
}

// A text gets no vertices in the list. Its item carries the component, the rect and the scale, and
// turning these into glyphs is left to whoever draws the item.
TEST_F(DrawListTest, TextIsHandedOverWithItsRectAndCanvasScale) {
    auto& canvas = sdltest::MakeCanvas(engine);
    canvas.Fit(540, 960);
    auto& text = AddGraphic<eng::Text>(engine, "label", canvas.transform(), {0, 0}, {300, 80});
    text.text = "Level 12";
    list.Build(engine, 540, 960);
    ASSERT_EQ(list.items().size(), 1u);
    const auto& item = list.items()[0];
    EXPECT_EQ(item.text, &text);
    EXPECT_EQ(item.indexCount, 0);
    EXPECT_FLOAT_EQ(item.pixelsPerUnit, 0.5f);
    // The rect stays in canvas units: 300 at 0.5 px per unit is 150 px on screen.
    EXPECT_FLOAT_EQ(item.rect.width, 300);
}

TEST_F(DrawListTest, ParticlesAreOneQuadEachAtTheirPlaceInTheNode) {
    sdltest::MakeCamera(engine, 5);
    auto& canvas = sdltest::MakeCanvas(engine);
    auto& node = AddGraphic<eng::Image>(engine, "node", canvas.transform(), {50, 0}, {10, 10});
    // At alpha 0 the image gives no item of its own, yet the emitter on the same node still does.
    // A visible image would make it two items.
    node.color = node.color->WithAlpha(0);  // only the particles show
    auto& fx = node.gameObject().AddComponent<eng::ParticleSystem>();
    fx.sprite = Pic("spark");
    fx.maxParticles = 3;
    // Without speed, and with one size from start to end and a factor of 1, the particles stay at
    // the node as 10 x 10 quads, which makes the numbers below exact.
    fx.speed = {0, 0};
    fx.startSize = fx.endSize = 10;
    fx.sizeFactor = {1, 1};
    fx.Play();
    fx.Emit(5);  // two more than the pool holds

    list.Build(engine, 200, 200);
    ASSERT_EQ(list.items().size(), 1u);
    const eng::DrawItem& item = list.items()[0];
    EXPECT_EQ(item.sprite->path, "spark");
    // Emitting stops at maxParticles, and the particles share one item with six indices each.
    EXPECT_EQ(item.indexCount, 3 * 6);
    // The canvas maps 1 unit to 1 pixel at 200 x 200: the node sits 50 right of the centre.
    const Vec2 c = Centre(list, item);
    EXPECT_NEAR(c.x, 150, 0.01);
    EXPECT_NEAR(c.y, 100, 0.01);
    // The three quads lie on top of each other and Area counts each of them.
    EXPECT_NEAR(Area(list, item), 3 * 100, 0.5);

    fx.Clear();
    list.Build(engine, 200, 200);
    EXPECT_TRUE(list.items().empty());
}

// There is no Image beside the emitter here, so the walk has to find particles on a node without
// another graphic.
TEST_F(DrawListTest, ParticlesOnANodeOfTheirOwnAreDrawn) {
    sdltest::MakeCamera(engine, 5);
    auto& canvas = sdltest::MakeCanvas(engine);
    auto& node = engine.CreateUIObject("fx", &canvas.transform());
    auto& fx = node.AddComponent<eng::ParticleSystem>();
    fx.sprite = Pic("spark");
    fx.speed = {0, 0};
    fx.Play();
    fx.Emit(2);

    list.Build(engine, 200, 200);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].indexCount, 2 * 6);
}

// What a draw list put out, kept to compare with another list's.
struct Output {
    // These are copies of the list's vectors, so they outlast its next Build.
    std::vector<eng::DrawItem> items;
    std::vector<eng::DrawVertex> vertices;
    std::vector<int> indices;
};

Output Snapshot(const eng::DrawList& list) {
    return {list.items(), list.vertices(), list.indices()};
}

// The first difference between two lists' output ("" when there is none).
std::string Difference(const Output& a, const Output& b) {
    // Goes from the item count to the single items and then to the shared vectors, so the message
    // names the narrowest difference it can.
    if (a.items.size() != b.items.size())
        return std::to_string(a.items.size()) + " items against " + std::to_string(b.items.size());
    for (size_t i = 0; i < a.items.size(); ++i) {
        const eng::DrawItem &x = a.items[i], &y = b.items[i];
        const auto& m = x.toScreen;
        const auto& n = y.toScreen;
        // The clip counts only for clipped items, and toScreen only for texts: other items have
        // their screen positions in the vertices, which are compared below.
        if (x.sprite != y.sprite || x.text != y.text || x.firstIndex != y.firstIndex ||
            x.indexCount != y.indexCount || !(x.rect == y.rect) || !(x.color == y.color) ||
            x.pixelsPerUnit != y.pixelsPerUnit || x.clipped != y.clipped ||
            (x.clipped && !(x.clip == y.clip)) ||
            (x.text && (m.a != n.a || m.b != n.b || m.c != n.c || m.d != n.d || m.tx != n.tx ||
                        m.ty != n.ty)))
            return "item " + std::to_string(i);
    }
    if (a.indices != b.indices) return "indices";
    // Compares bytes without a tolerance: output kept from an earlier walk must be bit for bit
    // what a new walk computes.
    if (a.vertices.size() != b.vertices.size() ||
        std::memcmp(a.vertices.data(), b.vertices.data(),
                    a.vertices.size() * sizeof(eng::DrawVertex)) != 0)
        return "vertices";
    return "";
}

// Whether item i of `a` and of `b` are the same picture with the same vertices and indices (each
// relative to the item's first vertex).
bool SameItem(const Output& a, const Output& b, size_t i) {
    // An index past the end of either list counts as a difference, since a change may have removed
    // items.
    if (i >= a.items.size() || i >= b.items.size()) return false;
    const eng::DrawItem &x = a.items[i], &y = b.items[i];
    if (x.sprite != y.sprite || x.indexCount != y.indexCount) return false;
    // The same item can sit elsewhere in the second list's vertex storage. Taking off the lowest
    // index makes the two comparable: 8, 9, 10 and 4, 5, 6 both become 0, 1, 2. The start value is
    // far above the indices of these small scenes.
    int xBase = 1 << 30, yBase = 1 << 30;
    for (int k = 0; k < x.indexCount; ++k) {
        xBase = std::min(xBase, a.indices[x.firstIndex + k]);
        yBase = std::min(yBase, b.indices[y.firstIndex + k]);
    }
    for (int k = 0; k < x.indexCount; ++k) {
        const int p = a.indices[x.firstIndex + k], q = b.indices[y.firstIndex + k];
        if (p - xBase != q - yBase ||
            std::memcmp(&a.vertices[p], &b.vertices[q], sizeof(eng::DrawVertex)) != 0)
            return false;
    }
    return true;
}

// A board of two floors of three tiles (a body and a picture on each tile's group) under the
// main camera, and a canvas with a popup: a faded group holding a panel, a label, an emitter and
// a list that clips its rows (the last one wholly outside it). Every kind of node the walk reads.
class DrawWalkTest : public DrawListTest {
  protected:
    // The camera shows ten world units over 400 px, so the board is drawn at 40 px per unit.
    static constexpr int kW = 200, kH = 400;
    // Pointers into one engine's scene, which the engine owns, so they hold while it lives and
    // until a case destroys the object. Tiles and pictures are stored floor by floor at 3 * floor
    // + i: tiles[4] is the middle tile of the second floor.
    struct Scene {
        eng::Camera* camera;
        eng::Transform* floors[2];
        std::vector<eng::GameObject*> tiles;
        std::vector<eng::SpriteRenderer*> pictures;
        eng::Canvas* canvas;
        eng::CanvasGroup* group;
        eng::Image* panel;
        eng::RectTransform* list;
        std::vector<eng::Image*> rows;
        eng::Text* label;
        eng::ParticleSystem* sparks;
    };
    // Takes the engine as a parameter so that a case can have a scene of its own; the fixture's
    // engine plays no part here.
    Scene Build(eng::Engine& e) {
        Scene s;
        s.camera = &sdltest::MakeCamera(e, 5);
        for (int f = 0; f < 2; ++f) {
            auto& floor = e.CreateObject("Floor" + std::to_string(f + 1));
            floor.transform().SetLocalPosition({0.5f * f, 0.5f * f, 0});
            s.floors[f] = &floor.transform();
            const std::string layer = "Floor" + std::to_string(f + 1);
            for (int i = 0; i < 3; ++i) {
                auto& tile = e.CreateObject("tile", &floor.transform());
                tile.transform().SetLocalPosition({1.5f * i - 1.5f, 0, 0});
                auto& group = e.CreateObject("objGroup", &tile.transform());
                // Orders overlap between neighbours: the picture of tile 0 and the body of tile 1
                // both have 11. Their order comes from the tree, and a partial walk must keep such
                // ties as a full one would.
                AddSprite(e, "body", Pic("body"), layer, 10 + i, {}, &group.transform());
                s.pictures.push_back(&AddSprite(e, "picture", Pic("fruit" + std::to_string(i)),
                                                layer, 11 + i, {}, &group.transform()));
                s.tiles.push_back(&tile);
            }
        }
        s.canvas = &sdltest::MakeCanvas(e);
        auto& popup = e.CreateUIObject("Popup", &s.canvas->transform());
        s.group = &popup.AddComponent<eng::CanvasGroup>();
        s.group->alpha = 0.8f;
        s.panel = &AddGraphic<eng::Image>(e, "panel", popup.transform(), {0, 0}, {600, 800});
        s.panel->sprite = Pic("panel");
        auto& list = AddGraphic<eng::Image>(e, "list", s.panel->transform(), {0, -100}, {400, 300});
        list.gameObject().AddComponent<eng::RectMask2D>();
        s.list = list.gameObject().rectTransform();
        for (int k = 0; k < 4; ++k) {
            // Row centres are 150, 20, -110 and -240 in a list that spans -150 to 150. The first
            // row is cut at the top edge; the last one spans -290 to -190 and lies wholly outside.
            auto& row = AddGraphic<eng::Image>(e, "row", list.transform(), {0, 150.f - 130 * k},
                                               {360, 100});
            row.sprite = Pic("row" + std::to_string(k));
            s.rows.push_back(&row);
        }
        s.label = &AddGraphic<eng::Text>(e, "label", s.panel->transform(), {0, 300}, {400, 100});
        s.label->text = "Level 3";
        // Nothing is emitted yet, so the case that emits three particles makes them appear for the
        // first time.
        s.sparks = &AddGraphic<eng::ParticleSystem>(e, "sparks", popup.transform(), {}, {10, 10});
        return s;
    }
};

// A list that keeps its last walk is built, one thing is changed, and the next build is compared
// with that of a list without a past. Equal output shows that the kept parts were still right; the
// count of visited objects shows that they were kept at all.
TEST_F(DrawWalkTest, TakesTheLastWalkWhereNothingChangedAndSeesEveryWrite) {
    struct Case {
        const char* name;
        // The changes come through plain fields, setters, the engine and a tween, because the list
        // has to learn of a change whichever way it is made.
        std::function<void(eng::Engine&, Scene&)> change;
        bool local;  // the walk reads only a part of the scene
    };
    const Case cases[] = {
        {"a picture's colour",
         [](eng::Engine&, Scene& s) {
             s.pictures[1]->color = {1, 0, 0, 1};
         },
         true},
        {"a picture swapped",
         [this](eng::Engine&, Scene& s) { s.pictures[1]->sprite = Pic("other"); }, true},
        {"a sorting order", [](eng::Engine&, Scene& s) { s.pictures[2]->sortingOrder = -1; }, true},
        {"a sorting layer",
         [](eng::Engine&, Scene& s) { s.pictures[2]->sortingLayerName = "Hover"; }, true},
        {"a drawn size",
         [](eng::Engine&, Scene& s) {
             s.pictures[0]->size = {2, 2};
         },
         true},
        {"a tile moves",
         [](eng::Engine&, Scene& s) {
             s.tiles[4]->transform().SetLocalPosition({0, 2, 0});
         },
         true},
        {"a floor grows",
         [](eng::Engine&, Scene& s) {
             // One transform is written, but the six renderers of the floor's three tiles move and
             // grow with it.
             s.floors[1]->SetLocalScale({1.5f, 1.5f, 1});
         },
         true},
        {"a tile hides", [](eng::Engine&, Scene& s) { s.tiles[0]->SetActive(false); }, true},
        {"a renderer is switched off",
         [](eng::Engine&, Scene& s) { s.pictures[3]->SetEnabled(false); }, true},
        {"a tile gets a shadow",
         [this](eng::Engine&, Scene& s) {
             // The tile had no renderer of its own, so the walk must notice a new component on an
             // object it already knew.
             auto& shadow = s.tiles[2]->AddComponent<eng::SpriteRenderer>();
             shadow.sprite = Pic("shadow");
             shadow.sortingLayerName = "Floor1";
         },
         true},
        {"a new tile",
         [this](eng::Engine& e, Scene& s) {
             // Order 20 is above the floor's 10 to 13, so this sprite lands at the end of the
             // Floor1 items.
             AddSprite(e, "tile", Pic("fruit9"), "Floor1", 20, {0, 1, 0}, s.floors[0]);
         },
         true},
        {"a tile is removed at once",
         [](eng::Engine& e, Scene& s) { e.DestroyImmediate(*s.tiles[5]); }, true},
        {"a tile is destroyed at the end of the frame",
         [](eng::Engine& e, Scene& s) {
             // Destroy waits for the end of the frame, so a Tick has to run before the tile is
             // gone.
             e.Destroy(s.tiles[1]);
             e.Tick(1.0 / 60);
         },
         true},
        {"a tile moves to the other floor",
         [](eng::Engine&, Scene& s) { s.tiles[0]->transform().SetParent(s.floors[1], false); },
         true},
        {"a tween moves a tile",
         [](eng::Engine& e, Scene& s) {
             // The write comes from inside the engine's frame. After a quarter of a second the
             // half-second tween is still under way.
             e.tweens().LocalMove(s.tiles[3]->transform(), {1, 1, 0}, 0.5f);
             e.Tick(0.25);
         },
         true},
        {"rows change order",
         [](eng::Engine&, Scene& s) { s.rows[0]->transform().SetAsLastSibling(); }, true},
        {"the popup fades", [](eng::Engine&, Scene& s) { s.group->alpha = 0.5f; }, true},
        {"the panel's colour",
         [](eng::Engine&, Scene& s) {
             s.panel->color = {0.5f, 0.5f, 0.5f, 1};
         },
         true},
        {"the label empties", [](eng::Engine&, Scene& s) { s.label->text = ""; }, true},
        {"the panel widens",
         [](eng::Engine&, Scene& s) {
             // Assigned like a plain field, with no setter call to announce the change.
             s.panel->gameObject().rectTransform()->sizeDelta = {800, 800};
         },
         true},
        {"the list stretches",
         [](eng::Engine&, Scene& s) {
             s.list->anchorMax = {1, 1};
         },
         true},
        {"the list's pivot",
         [](eng::Engine&, Scene& s) {
             s.list->pivot = {0.5f, 1};
         },
         true},
        {"the list scrolls",
         [](eng::Engine&, Scene& s) {
             // The rows move along with the list, and so does the area they are clipped to.
             s.list->SetAnchoredPosition({0, 60});
         },
         true},
        {"the canvas scales", [](eng::Engine&, Scene& s) { s.canvas->scaleFactor = 0.5f; }, true},
        {"the canvas goes under the board",
         [](eng::Engine&, Scene& s) { s.canvas->sortingLayerName = "Default"; }, true},
        {"sparks fly", [](eng::Engine&, Scene& s) { s.sparks->Emit(3); }, true},
        {"the camera zooms", [](eng::Engine&, Scene& s) { s.camera->orthographicSize = 4; }, false},
        {"the camera moves",
         [](eng::Engine&, Scene& s) {
             // A camera change moves the whole board on screen, so a full walk is expected here
             // and checked as such below.
             s.camera->transform().SetPosition({1, 0, -10});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case keeps the changes from adding up and lets a case destroy objects
        // without touching the next one.
        eng::Engine e;
        Scene s = Build(e);
        eng::DrawList kept;
        kept.Build(e, kW, kH);
        // The first build has nothing to fall back on, so its count stands for the whole scene.
        const size_t everything = kept.visitedObjects();
        kept.Build(e, kW, kH);
        EXPECT_EQ(kept.visitedObjects(), 0u) << "nothing changed, nothing is read again";
        // Six tiles with a body and a picture make 12. The sum stops there, so canvas items are
        // not reported as known even when nothing changed.
        size_t still = 0;
        for (size_t i = 0; i < kept.items().size(); ++i) still += kept.SameAsLast(i);
        EXPECT_EQ(still, s.pictures.size() * 2) << "every board renderer is known to be as it was";
        // Taken now because the next Build replaces the list's output.
        const Output before = Snapshot(kept);

        c.change(e, s);
        kept.Build(e, kW, kH);
        const Output after = Snapshot(kept);
        const size_t read = kept.visitedObjects();
        eng::DrawList fresh;
        fresh.Build(e, kW, kH);
        // Guards the test itself: if the change had no visible effect, a list that missed it would
        // still pass the next check.
        EXPECT_NE(Difference(before, Snapshot(fresh)), "") << "the change shows";
        EXPECT_EQ(Difference(after, Snapshot(fresh)), "");
        // What the list says is drawn as before is.
        for (size_t i = 0; i < after.items.size(); ++i)
            if (kept.SameAsLast(i)) {
                // One direction is checked: an item reported as unchanged must be so, while an
                // unchanged item may go unreported. Both sides use the same index, so an item that
                // changed its place in the order must not be reported either.
                EXPECT_TRUE(SameItem(before, after, i)) << "item " << i;
            }
        if (c.local) {
            EXPECT_LT(read, everything / 2) << "a change in one place reads that place";
        } else {
            // As many objects are read as by a list without a past.
            EXPECT_EQ(read, fresh.visitedObjects());
        }
    }
}

}  // namespace
