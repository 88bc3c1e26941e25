// Popups opened over other popups: the one on top is the only one seen, over one dim; nothing of
// a popup under it is drawn or takes a tap, whatever canvas order that popup was built with, and
// it comes back as it was when the top one closes.
#include <functional>
#include <string>
#include <vector>

#include "RewardFixture.h"
#include "platform/PointerDispatch.h"
#include "ui/StackedPopup.h"

namespace {

using namespace rewardtest;

class PopupStack : public Rewards {
  protected:
    // Every graphic of the popup that the renderer would draw (alpha above nothing).
    static std::vector<const eng::Graphic*> Drawn(const eng::GameObject& root) {
        std::vector<const eng::Graphic*> out;
        std::function<void(const eng::Transform&)> walk = [&](const eng::Transform& t) {
            if (!t.gameObject().activeInHierarchy()) return;
            for (const eng::Graphic* g : t.gameObject().GetComponents<eng::Graphic>())
                if (g->enabled() && g->EffectiveAlpha() > 0) out.push_back(g);
            for (const eng::Transform* child : t.children()) walk(*child);
        };
        walk(root.transform());
        return out;
    }
    // The dims drawn over the screen, by the popup they belong to.
    std::vector<std::string> DimsDrawn() {
        std::vector<std::string> out;
        for (StackedPopup* p : StackedPopup::Open(engine))
            for (const eng::Graphic* g : Drawn(p->gameObject()))
                if (g->gameObject().name() == "dim") out.push_back(p->gameObject().name());
        return out;
    }
    // What a tap at the middle of the object would reach first.
    eng::GameObject* HitAt(const eng::GameObject& go) {
        const eng::Vec3 p = go.transform().position();
        return engine.pointers().HitTest({540 + p.x, 960 - p.y});
    }
    static bool IsIn(const eng::GameObject* hit, const eng::GameObject& root) {
        for (const eng::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &root) return true;
        return false;
    }
};

TEST_F(PopupStack, TheTopPopupAloneIsDrawnAndTappedOverOneDimAndTheLowerComesBackWhenItCloses) {
    struct Case {
        const char* name;
        std::function<eng::GameObject&()> openLower;
        std::function<eng::GameObject&()> openTop;
    };
    const Case cases[] = {
        {"the shop over the buy popup, opened by its buy button without the coins",
         [this]() -> eng::GameObject& {
             gpm().OpenBuyItemPopup(Help::UNDO);
             return gpm().buyItemPopup->gameObject();
         },
         [this]() -> eng::GameObject& {
             Config::SetCoin(Config::COIN_PRICE_ITEM - 1);
             Press(gpm().buyItemPopup->btnWatchAds);
             return shop().gameObject();
         }},
        {"the rating over the pause popup",
         [this]() -> eng::GameObject& {
             gpm().TouchPause();
             return gpm().pausePopup->gameObject();
         },
         [this]() -> eng::GameObject& {
             gpm().ratePopup->OpenRatePopup();
             return gpm().ratePopup->gameObject();
         }},
        {"the star chest over the piggy bank",
         [this]() -> eng::GameObject& {
             gpm().OpenPiggyBankPopup();
             return piggy().gameObject();
         },
         [this]() -> eng::GameObject& {
             gpm().OpenChestPopup(false);
             return chest().gameObject();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play();
        eng::GameObject& lower = c.openLower();
        Seconds(3.0);  // its whole show
        ASSERT_TRUE(lower.activeInHierarchy());
        const size_t lowerPieces = Drawn(lower).size();
        ASSERT_GT(lowerPieces, 3u);
        // Built (or raised before) far above where the top one starts: order must not matter.
        if (auto* canvas = lower.GetComponentInParent<eng::Canvas>()) canvas->sortingOrder = 5000;
        eng::Transform* close = lower.transform().Find("popup/btnClose");
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(IsIn(HitAt(close->gameObject()), lower));

        eng::GameObject& top = c.openTop();
        Frames(1);
        ASSERT_TRUE(top.activeInHierarchy());
        ASSERT_TRUE(lower.activeInHierarchy()) << "the lower popup stays open under the top one";
        EXPECT_TRUE(Drawn(lower).empty()) << "not one piece of the lower popup is drawn";
        EXPECT_EQ(DimsDrawn(), std::vector<std::string>{top.name()});
        EXPECT_TRUE(IsIn(HitAt(close->gameObject()), top))
            << "a tap on the lower popup's close button stops at the top popup";
        Seconds(7.0);  // the top popup's whole show, the chest's included
        EXPECT_TRUE(Drawn(lower).empty());
        EXPECT_EQ(DimsDrawn(), std::vector<std::string>{top.name()});

        top.SetActive(false);  // the top popup has closed
        Frames(1);
        EXPECT_EQ(Drawn(lower).size(), lowerPieces) << "the lower popup shows as it was";
        EXPECT_EQ(DimsDrawn(), std::vector<std::string>{lower.name()});
        EXPECT_TRUE(IsIn(HitAt(close->gameObject()), lower));
        lower.SetActive(false);
        Frames(1);
        EXPECT_TRUE(StackedPopup::Open(engine).empty());
    }
}

TEST_F(PopupStack, APopupOpenedAgainWhileOpenRisesAboveTheOneOverIt) {
    Play();
    gpm().OpenShopPopup();
    Seconds(1.0);
    gpm().OpenPiggyBankPopup();
    Seconds(1.0);
    ASSERT_TRUE(Drawn(shop().gameObject()).empty());
    gpm().OpenShopPopup();  // the shop again, still open under the piggy bank
    Frames(1);
    EXPECT_TRUE(Drawn(piggy().gameObject()).empty());
    EXPECT_FALSE(Drawn(shop().gameObject()).empty());
    EXPECT_EQ(DimsDrawn(), std::vector<std::string>{shop().gameObject().name()});
    const auto open = StackedPopup::Open(engine);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(&open.back()->gameObject(), &shop().gameObject());
    EXPECT_GT(shop().GetComponent<eng::Canvas>()->sortingOrder,
              piggy().GetComponent<eng::Canvas>()->sortingOrder);
}

}  // namespace
