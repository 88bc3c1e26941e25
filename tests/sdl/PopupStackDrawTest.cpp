// What the renderer is handed while one popup covers another: the same as with the covered popup
// closed, so not one piece of it lands over the top popup's dim, and one dim is drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../support/BareScreen.h"
#include "layout/RewardLayouts.h"
#include "layout/ShopLayout.h"
#include "monetisation/ShopPopup2.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/sdl/DrawList.h"
#include "rewards/PiggyBankPopup.h"

namespace {

class PopupStackDraw : public ::testing::Test {
  protected:
    void Seconds(double s) { screen.Seconds(s); }
    // Everything the renderer would draw, as bytes, and how many dims among it.
    struct Frame {
        std::string vertices;
        size_t items = 0;
        int dims = 0;
    };
    Frame Draw() {
        eng::DrawList list;
        list.Build(e, e.input.screenWidth, e.input.screenHeight);
        Frame f;
        f.items = list.items().size();
        f.vertices.resize(list.vertices().size() * sizeof(eng::DrawVertex));
        if (!f.vertices.empty())
            std::memcpy(f.vertices.data(), list.vertices().data(), f.vertices.size());
        for (const eng::DrawItem& item : list.items())
            if (item.sprite && item.sprite->path == "Sprite/ui/dim") ++f.dims;
        return f;
    }

    testsupport::BareScreen screen{540, 960};
    eng::Engine& e = screen.engine;
    PiggyBankPopup* piggy = &BuildPiggyBankPopup(e);
    ShopPopup2* shop = &BuildShopPopup(e);
};

TEST_F(PopupStackDraw, ACoveredPopupHandsTheRendererNothingAndOneDimIsDrawn) {
    piggy->OpenPiggyBank();
    Seconds(1.5);
    const Frame piggyAlone = Draw();
    EXPECT_EQ(piggyAlone.dims, 1);

    shop->OpenPopup();
    Seconds(1.5);
    const Frame stacked = Draw();
    ASSERT_TRUE(piggy->gameObject().activeInHierarchy()) << "still open under the shop";
    EXPECT_EQ(stacked.dims, 1);

    piggy->gameObject().SetActive(false);
    const Frame shopAlone = Draw();
    EXPECT_GT(shopAlone.items, 10u);
    EXPECT_EQ(stacked.items, shopAlone.items);
    EXPECT_TRUE(stacked.vertices == shopAlone.vertices)
        << "the screen is drawn as if the covered popup were closed";
}

}  // namespace
