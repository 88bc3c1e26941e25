// The star bar in the play scene: the stars at their thresholds, the score held while the game
// is not being played, the lost star's flip. The score's arithmetic is covered by the rules tests.
#include "PlayFixture.h"

namespace {

using Game = Config::GAME_STATE;
using playtest::PlayScene;

const char* kSmallLevel = R"({"items": [1, 2],
  "floors": [{"position": [0, 0], "cells": [[-3, 0], [-2, 0], [-1, 0], [1, 0], [2, 0], [3, 0]]}]})";

TEST_F(PlayScene, StarsStandAtTheirThresholdsOnTheBar) {
    Start(6, kSmallLevel);
    const auto& stars = gpm().starGroup->listStars;
    const float expected[] = {-143.25f, 0, 143.25f};
    for (size_t i = 0; i < 3; ++i) {
        const eng::Vec2 p = stars[i]->gameObject().rectTransform()->anchoredPosition();
        EXPECT_NEAR(p.x, expected[i], 1e-3);
        EXPECT_EQ(p.y, 0);
    }
}

TEST_F(PlayScene, ScoreHoldsWhileThePlayIsPausedOrAPopupIsOpen) {
    StartPlaying(6, kSmallLevel);
    StarGroup& stars = *gpm().starGroup;
    Seconds(4);
    const float waited = stars.countDownTimeA;
    EXPECT_GT(waited, 3.9f);
    Click(gpm().btnPause);
    ASSERT_EQ(Config::gameState, Game::PAUSE);
    Seconds(30);
    EXPECT_EQ(stars.score, 100);
    EXPECT_EQ(stars.countDownTimeA, waited);
    Frames(1);
    Click(gpm().pausePopup->btnClose);
    // Play goes on when the panel has hidden.
    for (int f = 0; f < 30 && Config::gameState != Game::PLAYING; ++f) Frames(1);
    ASSERT_EQ(Config::gameState, Game::PLAYING);
    Seconds(3);
    EXPECT_NEAR(stars.score, 98, 0.05f) << "the grace period went on where it stopped";
    Config::SetCount_ItemHelp(Config::ITEMHELP_TYPE::SHUFFLE, 0);
    Click(gpm().btnShuffle);  // the buy popup
    ASSERT_EQ(Config::gameState, Game::SHOP);
    const float score = stars.score;
    Seconds(5);
    EXPECT_EQ(stars.score, score);
}

TEST_F(PlayScene, LostStarTurnsDarkAndBouncesBack) {
    StartPlaying(6, kSmallLevel);
    StarGroup& stars = *gpm().starGroup;
    stars.spriteStar_Dark = std::make_shared<eng::Sprite>();
    eng::Image& third = *stars.listStars[2];
    Seconds(5 + 26 - 0.1);
    ASSERT_EQ(stars.currStar, 3);
    for (int i = 0; i < 12 && stars.currStar == 3; ++i) Frames(1);
    ASSERT_EQ(stars.currStar, 2);
    EXPECT_NE(third.sprite, stars.spriteStar_Dark);
    Seconds(0.12);
    EXPECT_EQ(third.sprite, stars.spriteStar_Dark);
    EXPECT_LT(third.transform().localScale().x, 0.1f);
    const float turned = third.transform().localEulerAngles().z;
    EXPECT_GE(turned, 90 - 1e-3);
    EXPECT_LE(turned, 180 + 1e-3);
    Seconds(0.3);
    EXPECT_NEAR(third.transform().localScale().x, 1, 1e-3);
    EXPECT_NEAR(third.transform().localEulerAngles().z, 0, 1e-3);
    EXPECT_NE(stars.listStars[1]->sprite, stars.spriteStar_Dark);
}

}  // namespace
