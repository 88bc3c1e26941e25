// The level list: what each cell shows, choosing a level, the grid's recycling and scrolling.
#include <gtest/gtest.h>

#include "ShellGame.h"
#include "monetisation/AdmobManager.h"
#include "platform/PointerDispatch.h"
#include "platform/UI.h"
#include "play/GamePlayManager.h"
#include "shell/BasicGridAdapter.h"
#include "shell/ItemLevel.h"
#include "shell/LevelPopup.h"
#include "shell/MenuManager.h"
#include "ui/ButtonLook.h"

using shelltest::ShellGame;

namespace {

// The menu with its level list open and filled.
struct LevelList {
    ShellGame g;
    explicit LevelList(int currLevel, const char* stars = nullptr, bool hack = false) {
        g.SetInt("CURR_LEVEL", currLevel);
        g.SetInt("iap_qv_starter_bundle", 1);  // no starter pack offer over the list
        if (stars) g.boot->prefs().SetString("levelStar", stars);
        g.Start("Menu");
        Config::isHackMode = hack;
        g.Frames(1);
        MenuManager::instance->OpenPopupLevel();
        g.Seconds(0.7);  // the list is built 0.5 s after the grid starts
    }
    BasicGridAdapter& grid() { return *LevelPopup::instance->grid; }
    ItemLevel* Cell(int level) {
        grid().ScrollTo(level - 1);
        auto* holder = static_cast<MyGridItemViewsHolder*>(grid().VisibleHolder(level - 1));
        return holder ? holder->itemLevel : nullptr;
    }
};

struct CellLook {
    bool open, lock, number, current;
    int starsShown, starsOn;
};

CellLook Look(ItemLevel& cell) {
    CellLook look{cell.btnLevel->Interactable(),
                  cell.iconLock->gameObject().activeSelf(),
                  cell.txtLevel->gameObject().activeSelf(),
                  cell.imgFace->sprite == cell.spriteFace_Current,
                  0,
                  0};
    for (eng::Image* star : cell.listStars) {
        look.starsShown += star->gameObject().activeSelf();
        look.starsOn += star->sprite == cell.spriteStar_On;
    }
    return look;
}

void ExpectLook(ItemLevel& cell, const CellLook& want, int level) {
    const CellLook look = Look(cell);
    EXPECT_EQ(look.open, want.open) << level;
    EXPECT_EQ(look.lock, want.lock) << level;
    EXPECT_EQ(look.number, want.number) << level;
    EXPECT_EQ(look.current, want.current) << level;
    EXPECT_EQ(look.starsShown, want.starsShown) << level;
    EXPECT_EQ(look.starsOn, want.starsOn) << level;
}

}  // namespace

TEST(LevelSelect, CellsShowPassedCurrentAndLockedLevels) {
    // Level 1 won with 2 stars, level 2 stored with 5, level 3 passed without a star, level 4
    // current.
    LevelList list(4, R"(["1_2","2_5","3_0"])");
    struct Case {
        int level;
        CellLook look;
    };
    const Case cases[] = {
        {1, {true, false, true, false, 3, 2}},
        {2, {true, false, true, false, 3, 3}},  // 5 stored stars show as 3
        {3, {true, false, true, false, 3, 0}},  // passed without a star: not marked current
        {4, {true, false, true, true, 3, 0}},   // current: open, marked, no star filled
        {5, {false, true, true, false, 0, 0}},  // locked: its number under the lock
        {1000, {false, true, true, false, 0, 0}},
    };
    for (const Case& c : cases) {
        ItemLevel* cell = list.Cell(c.level);
        ASSERT_NE(cell, nullptr) << c.level;
        ExpectLook(*cell, c.look, c.level);
        EXPECT_EQ(cell->txtLevel->text, std::to_string(c.level));
    }
    EXPECT_EQ(list.Cell(2)->infoLevel->star, 3);  // kept as 3 in the cell's record
    EXPECT_EQ(list.grid().ItemCount(), 1000);

    LevelList hacked(3, nullptr, true);
    const CellLook far = Look(*hacked.Cell(500));
    EXPECT_TRUE(far.open);
    EXPECT_FALSE(far.lock);
    EXPECT_EQ(far.starsShown, 3);
}

TEST(LevelSelect, TheListHasItsCellsFromItsFirstFrameAndTheirLevelsWhenTheyCome) {
    ShellGame g;
    g.SetInt("CURR_LEVEL", 200);
    g.SetInt("iap_qv_starter_bundle", 1);
    g.boot->prefs().SetString("levelStar", R"(["199_2"])");
    g.Start("Menu");
    g.Seconds(1.2);
    MenuManager::instance->OpenPopupLevel();
    LevelPopup& popup = *LevelPopup::instance;
    BasicGridAdapter& grid = *popup.grid;
    int frames = 0;
    while (!popup.popup->activeInHierarchy() && frames < 10) {
        g.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(popup.popup->activeInHierarchy());
    // The panel's first frame: placeholder cells, already around the current level.
    const float offset = grid.ScrollOffset();
    EXPECT_GT(offset, 0);
    for (int level : {199, 200, 201}) {
        auto* holder = static_cast<MyGridItemViewsHolder*>(grid.VisibleHolder(level - 1));
        ASSERT_NE(holder, nullptr) << level;
        EXPECT_TRUE(holder->root->activeInHierarchy()) << level;
        ItemLevel& cell = *holder->itemLevel;
        EXPECT_EQ(cell.imgFace->sprite, cell.spriteFace_Placeholder) << level;
        const CellLook look = Look(cell);
        EXPECT_FALSE(look.open || look.lock || look.number || look.starsShown) << level;
        ShellGame::Click(cell.btnLevel);  // picks nothing
    }
    g.Seconds(0.6);
    EXPECT_EQ(popup.typeAction, LevelPopup::LEVELPOPUP_ACTION_TYPE::Close);
    // The levels came: the same cells show them, and the list has not moved.
    EXPECT_EQ(grid.ScrollOffset(), offset);
    const struct {
        int level;
        CellLook look;
    } cases[] = {{199, {true, false, true, false, 3, 2}},
                 {200, {true, false, true, true, 3, 0}},
                 {201, {false, true, true, false, 0, 0}}};
    for (const auto& c : cases) {
        auto* holder = static_cast<MyGridItemViewsHolder*>(grid.VisibleHolder(c.level - 1));
        ASSERT_NE(holder, nullptr) << c.level;
        ExpectLook(*holder->itemLevel, c.look, c.level);
        EXPECT_NE(holder->itemLevel->imgFace->sprite, holder->itemLevel->spriteFace_Placeholder);
    }
    // The locked cell is greyed, but its number is not: it stays readable on the dark face.
    g.Frames(1);
    ItemLevel& locked = *static_cast<MyGridItemViewsHolder*>(grid.VisibleHolder(200))->itemLevel;
    ASSERT_TRUE(locked.btnLevel->GetComponent<ButtonLook>()->IsGreyed());
    EXPECT_LT(locked.imgFace->color->r, 0.6f);
    EXPECT_EQ(locked.txtLevel->color, eng::Color::White());
}

TEST(LevelSelect, ANewPlayerHasZeroOfThreeThousandStarsAndOnlyLevelOneOpen) {
    LevelList list(1);
    EXPECT_EQ(LevelPopup::instance->txtCounStar->text, "0/3000");
    EXPECT_TRUE(Look(*list.Cell(1)).open);
    EXPECT_FALSE(Look(*list.Cell(2)).open);
    // The list opened at the current level: the first row is in view.
    EXPECT_EQ(list.grid().ScrollOffset(), 0);
}

TEST(LevelSelect, ChoosingAnOlderLevelPlaysItOnceAndKeepsTheHighestLevel) {
    LevelList list(5);
    ShellGame& g = list.g;
    g.Click(list.Cell(2)->btnLevel);
    g.Seconds(0.6);  // the popup hides, then the play scene loads
    ASSERT_EQ(g.engine.activeScene(), "Play");
    EXPECT_EQ(GamePlayManager::instance->level, 2);
    EXPECT_EQ(Config::currLevel, 5);
    g.engine.LoadScene("Play");  // a replay after it plays the stored level again
    g.Frames(2);
    EXPECT_EQ(GamePlayManager::instance->level, 5);
}

TEST(LevelSelect, ALevelChosenWithAnInterstitialDueStartsWhenTheAdvertHasClosed) {
    LevelList list(5);
    ShellGame& g = list.g;
    std::vector<std::string> analytics;
    g.analytics().onEvent = [&](const std::string& name, const auto&) {
        analytics.push_back(name);
    };
    g.Seconds(1);  // the analytics client has started
    ASSERT_TRUE(AdmobManager::instance->isInterstititalAds_Avaiable());
    g.plugin->TakeCommands();
    g.Click(list.Cell(3)->btnLevel);
    bool shown = false;
    for (int i = 0; i < 60 && !shown; ++i) {
        g.Frames(1);
        for (const auto& c : g.plugin->TakeCommands()) shown = shown || c.method == "ShowInterAD";
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(g.engine.activeScene(), "Menu");  // the level waits for the advert
    EXPECT_EQ(analytics, std::vector<std::string>{"Ads_Inter"});
    g.Frames(3);
    EXPECT_EQ(g.engine.activeScene(), "Play");
    EXPECT_EQ(GamePlayManager::instance->level, 3);
}

TEST(LevelSelect, ClosingStartsNoLevel) {
    LevelList list(5);
    list.g.Seconds(0.5);
    list.g.Click(LevelPopup::instance->btnClose);
    list.g.Seconds(1);
    EXPECT_EQ(list.g.engine.activeScene(), "Menu");
    EXPECT_FALSE(LevelPopup::instance->gameObject().activeSelf());
    EXPECT_FALSE(Config::isSelectLevel);
}

TEST(LevelSelect, TheGridRecyclesAFewCellsWhileScrollingThroughAllThousandLevels) {
    LevelList list(1000);
    BasicGridAdapter& grid = list.grid();
    grid.SetScrollOffset(0);
    int most = 0;
    for (float offset = 0; offset <= grid.MaxScrollOffset() + 1; offset += 97) {
        grid.SetScrollOffset(offset);
        list.g.Frames(1);
        most = std::max(most, grid.CellObjectCount());
        // Every cell in view shows its own level.
        for (int i = 0; i < 1000; ++i) {
            auto* h = static_cast<MyGridItemViewsHolder*>(grid.VisibleHolder(i));
            if (h) {
                ASSERT_EQ(h->itemLevel->txtLevel->text, std::to_string(i + 1));
            }
        }
    }
    EXPECT_NE(grid.VisibleHolder(999), nullptr);  // the end was reached
    EXPECT_LE(most, 40);                          // rows in view and a spare row each side
}

TEST(LevelSelect, ADragScrollsGlidesAndDoesNotChooseTheLevelUnderIt) {
    LevelList list(1000);
    ShellGame& g = list.g;
    BasicGridAdapter& grid = list.grid();
    grid.SetScrollOffset(0);
    g.Frames(1);
    eng::GameObject& face = list.Cell(6)->btnLevel->gameObject();
    // The cell's screen point, through the same dispatch the players' taps take.
    auto* canvas = face.GetComponentInParent<eng::Canvas>();
    const eng::Vec3 world = face.transform().position();
    const eng::Vec2 at =
        canvas->CanvasToScreen(canvas->transform().InverseTransformPoint(world).xy(),
                               g.engine.input.screenWidth, g.engine.input.screenHeight);
    using K = eng::PointerEvent::Kind;
    ASSERT_EQ(g.engine.pointers().HitTest(at), &face);
    g.engine.input.Push({K::Down, 1, at, true});
    g.Frames(1);
    for (int i = 1; i <= 6; ++i) {
        g.engine.input.Push({K::Move, 1, {at.x, at.y - 40.f * i}, true});
        g.Frames(1);
    }
    g.engine.input.Push({K::Up, 1, {at.x, at.y - 240}, true});
    g.Frames(1);
    const float released = grid.ScrollOffset();
    EXPECT_GT(released, 100);
    g.Seconds(0.5);
    EXPECT_GT(grid.ScrollOffset(), released);  // it keeps going after the release
    g.Seconds(3);
    EXPECT_EQ(grid.Velocity(), 0);              // and comes to rest
    EXPECT_EQ(g.engine.activeScene(), "Menu");  // no level was chosen
    EXPECT_EQ(LevelPopup::instance->typeAction, LevelPopup::LEVELPOPUP_ACTION_TYPE::Close);

    // The wheel moves it by whole steps, back towards the top.
    const float before = grid.ScrollOffset();
    g.engine.input.Push(eng::ScrollEvent{at, {0, 1}});
    g.Frames(1);
    EXPECT_FLOAT_EQ(grid.ScrollOffset(), before - grid.Parameters.wheelStep);
}
