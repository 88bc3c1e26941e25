#pragma once
// UI data: canvases, graphics (images, texts), sliders, buttons, canvas groups. A canvas draws
// its subtree in child order (later children on top) at its sorting layer and order, after the
// board renderers of the same layer. UI coordinates are canvas units (reference 1080x1920), y up,
// origin at the canvas centre; the canvas scale factor maps them to pixels.
#include <string>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace eng {

class Canvas : public Component {
  public:
    Drawn<SortingLayer> sortingLayerName{this, "UI"};
    Drawn<int> sortingOrder{this, 0};
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;       // 0: match width, 1: match height (log-space blend)
    Drawn<float> scaleFactor{this, 1};  // pixels per canvas unit, set by the canvas scaler

    // Size of the canvas in canvas units for a screen of this many pixels.
    Vec2 SizeFor(int pixelWidth, int pixelHeight) const;
    // Recomputes the scale factor and the root size from the screen size.
    void Fit(int pixelWidth, int pixelHeight);
    // Screen pixels (top-left origin, y down) <-> canvas units (centre origin, y up).
    Vec2 ScreenToCanvas(Vec2 screen, int pixelWidth, int pixelHeight) const;
    Vec2 CanvasToScreen(Vec2 canvas, int pixelWidth, int pixelHeight) const;

  protected:
    // A root canvas fits the screen size the engine knows (the hosts refit after a resize).
    void Awake() override;
};

// Multiplies the alpha of every graphic below it; can stop raycasts and interaction.
class CanvasGroup : public Component {
  public:
    Drawn<float> alpha{this, 1};
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips what its subtree draws, and where it can be hit, to this node's rectangle (axis-aligned
// on the screen; a scroll view's viewport).
class RectMask2D : public Component {};

class Graphic : public Component {
  public:
    Drawn<Color> color{this, Color::White()};
    bool raycastTarget = true;
    // Alpha after every CanvasGroup above it.
    float EffectiveAlpha() const;
};

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    // Sets the node's size to the sprite's pixel size.
    void SetNativeSize();
};

class Text : public Graphic {
  public:
    enum class Align { Left, Center, Right };
    Drawn<std::string> text{this};
    float fontSize = 48;  // canvas units
    Align alignment = Align::Center;
    bool bold = true;
    Color outlineColor = Color::Rgb(0, 0, 0, 0);  // transparent: no outline
    float outlineWidth = 0;                       // canvas units
    // Lines break at word boundaries inside the node's width (and always at '\n').
    bool wrap = true;
    // Shrinks the size, down to resizeTextMinSize, until the text fits the node's rectangle.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 16;  // canvas units
    // Every digit as wide as the widest, for counters and timers: "1111" is as wide as "1854",
    // and a count that rolls keeps its width.
    bool tabularDigits = false;
    Text() { raycastTarget = false; }
};

// A value in [minValue, maxValue] shown by stretching `fillRect` across its parent.
class Slider : public Component {
  public:
    float minValue = 0, maxValue = 1;
    RectTransform* fillRect = nullptr;
    float value() const { return value_; }
    void SetValue(float v);
    float normalizedValue() const;

  private:
    float value_ = 0;
};

// The standard selectable button: `interactable` gates clicks; onClick fires on a click.
class Button : public Component {
  public:
    bool interactable = true;
    CallbackList onClick;
    void OnPointerClick(const PointerEventData&) override {
        if (interactable) onClick.Invoke();
    }
};

}  // namespace eng
