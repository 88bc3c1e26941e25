#pragma once
// Where the board may be drawn on a screen of a given size, and how much a board must shrink to
// stay there. The play area is the part of the board camera's view between the bottom of the
// head-up display's top bar and the top of the slot row, less a margin on every side; the board
// camera is centred on the world origin and keeps the board's width in view (its half-height is
// `cameraHalfHeight` at 9:16 and grows on narrower screens). Plain figures in, world units out,
// so the game, the level tools and the tests measure with the same rule.
namespace rules {

// An axis-aligned rectangle in world units (y up). Empty when nothing was added to it.
struct Box {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool empty = true;

    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    float centreX() const { return (xMin + xMax) / 2; }
    float centreY() const { return (yMin + yMax) / 2; }
    // Grows the box to hold `other` (an empty other changes nothing).
    void Add(const Box& other);
    // `inner` lies inside, allowing `slack` world units for rounding.
    bool Contains(const Box& inner, float slack = 1e-4f) const;
    bool Overlaps(const Box& other) const;
    static Box Of(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax, yMax, false};
    }
};

// The play screen's layout figures (defaults: the shipped head-up display). Canvas units are
// those of the UI canvas, whose reference resolution is 1080 x 1920.
struct PlayScreenLayout {
    float referenceWidth = 1080, referenceHeight = 1920;
    // The UI scales with the screen's width up to this aspect (width / height), with its height
    // on wider screens; the board camera keeps this aspect's width in view.
    float referenceAspect = 9.0f / 16.0f;
    float cameraHalfHeight = 10.5f;  // world units, at the reference aspect
    float hudBottom = 236;           // canvas units from the top bar's top to its lowest part
    float footerTop = 220;           // canvas units from the screen's bottom to the slot bar
    float slotBarHeight = 1.7f;      // world units, the bar behind the slot row
    float margin = 16;               // canvas units kept clear on every side of the play area
};

// How far the top bar moves down (canvas units) on a canvas of this size: screens taller than
// 9:16 have their extra height at the edges, where a notch or a status bar sits.
float TopBarInset(float canvasWidth, float canvasHeight);

// What the board camera and the canvas make of a screen of pixelWidth x pixelHeight.
struct ScreenView {
    float halfWidth = 0, halfHeight = 0;  // world units the camera shows either side of its centre
    float canvasWidth = 0, canvasHeight = 0;  // the UI canvas, in canvas units
    float worldPerCanvasUnit = 0;
    float topInset = 0;  // TopBarInset of the canvas
};
ScreenView ViewFor(int pixelWidth, int pixelHeight, const PlayScreenLayout& layout = {});

// The play area in world units for a screen of pixelWidth x pixelHeight.
Box PlayAreaFor(int pixelWidth, int pixelHeight, const PlayScreenLayout& layout = {});

// The tile picture (Sprite/ui/tile.png and its shadow): 248 x 272 pixels with a 200 x 200 face
// whose centre lies 20 pixels above the picture's centre; the face is drawn 1.14 world units wide
// at tile scale 1, a little under the 1.2 cell. The body and the shadow hang below the cell's
// centre by the face's offset.
inline constexpr float kTileUnitsPerPixel = 1.14f / 200;
inline constexpr float kTilePictureWidth = 248 * kTileUnitsPerPixel;
inline constexpr float kTilePictureHeight = 272 * kTileUnitsPerPixel;
inline constexpr float kTilePictureDrop = -20 * kTileUnitsPerPixel;
// The drawn box of a tile resting at (x, y) whose world scale is `scale`.
Box TileBox(float x, float y, float scale);

// A uniform scale about the board's centre and a move of that centre: a point p of the board
// goes to to + scale * (p - from). The identity when the board fits as it is.
struct BoardFit {
    float scale = 1;
    float fromX = 0, fromY = 0, toX = 0, toY = 0;

    bool identity() const { return scale == 1 && fromX == toX && fromY == toY; }
    float X(float x) const { return toX + scale * (x - fromX); }
    float Y(float y) const { return toY + scale * (y - fromY); }
};

// A board whose drawn bounds lie inside the area stays exactly where it is; any other is scaled
// down uniformly (never up) until it fits and centred in the area. An empty board stays.
BoardFit FitBoard(const Box& board, const Box& area);
// The scale FitBoard gives (1 where the board fits) on a screen of this size.
float ScaleNeeded(const Box& board, int pixelWidth, int pixelHeight,
                  const PlayScreenLayout& layout = {});

}  // namespace rules
