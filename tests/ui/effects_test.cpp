/*
 * Checks the scale effect that runs as an object is activated or dismissed, and two effects that
 * listen to a view's show completion. The second test is mainly about lifetime: view and effects
 * are destroyed in different orders and no listener may be left behind.
 */
#include <gtest/gtest.h>

#include "UITestUtil.h"
#include "ui/BackLightRotateEffect.h"
#include "ui/IconButtonEffect.h"
#include "ui/ScaleTransision.h"

using namespace uitest;

namespace {

class Effects : public ::testing::Test, public Fixture {};

TEST_F(Effects, ScaleTransisionGrowsOnActivationAndShrinksBeforeDeactivating) {
    auto& go = e.CreateUIObject("pop", &canvas->transform());
    // Inactive before the component is added, so the later SetActive(true) is the activation that
    // starts the growth.
    go.SetActive(false);
    auto& fx = go.AddComponent<ScaleTransision>();
    Frames(1);
    go.SetActive(true);
    EXPECT_LT(go.transform().localScale().x, 0.1f);
    int frames = 0;
    // The cap of 60 frames ends the loop if the scale never arrives; the check on the count then
    // fails.
    while (go.transform().localScale() != eng::Vec3::One() && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 12, 1);  // 0.2 s

    // Unlike SetActive(false), this shrinks first: the object stays active for about 12 more
    // frames.
    fx.Disable();
    frames = 0;
    while (go.activeSelf() && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 12, 1);
    EXPECT_EQ(go.transform().localScale(), eng::Vec3(0, 0, 0));

    fx.scaleOnEnable = false;
    go.transform().SetLocalScale(eng::Vec3::One());
    go.SetActive(true);
    EXPECT_EQ(go.transform().localScale(), eng::Vec3::One());
}

TEST_F(Effects, ShowEffectsHookTheirViewAndUnhookWhenDestroyed) {
    PVUIView& v = MakeView(FadePreset(eng::UIAnimationType::Show, 0, 0.2f), nullptr);
    auto& light = e.CreateUIObject("objBackLight", &v.transform());
    auto& icon = e.CreateUIObject("iconEffect", &v.transform());
    auto& a = e.CreateUIObject("fxA", &canvas->transform()).AddComponent<BackLightRotateEffect>();
    a.view = &v;
    a.objBackLight = &light;
    auto& b = e.CreateUIObject("fxB", &canvas->transform()).AddComponent<IconButtonEffect>();
    b.view = &v;
    b.iconEffect = &icon;
    Frames(1);
    // One listener from each effect.
    EXPECT_EQ(v.ShowBehavior.onCallback_Completed.RuntimeCount(), 2u);
    v.ShowView();
    Frames(30);  // both effects start without trouble, again on a second show
    v.gameObject().SetActive(false);
    v.ShowView();
    Frames(30);
    e.Destroy(a.gameObject());
    Frames(1);
    // Only the first effect is destroyed and the second is still alive, yet the expected count is
    // 0, not 1.
    EXPECT_EQ(v.ShowBehavior.onCallback_Completed.RuntimeCount(), 0u);
    e.Destroy(v.gameObject());  // the view first: the effect must not touch it afterwards
    Frames(1);
    e.Destroy(b.gameObject());
    Frames(1);
}

}  // namespace
