#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "layout/AudioManagers.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "progress/Config.h"

namespace {

using Names = std::vector<std::string>;

class Sound : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        rec = backend.get();
        eng::Audio::SetBackend(std::move(backend));
        Config::isSound = true;
        Config::isMusic = true;
        CreateAudioManagers(e);
        e.Tick(1.0 / 60);
    }
    void TearDown() override { eng::Audio::SetBackend(nullptr); }

    eng::Engine e;
    eng::RecordingAudioBackend* rec = nullptr;
};

TEST_F(Sound, EveryEffectPlaysItsClipByFieldName) {
    struct Case {
        void (SoundManager::*play)();
        const char* clip;
    };
    const Case cases[] = {
        {&SoundManager::PlaySound_Click, "click2"},
        {&SoundManager::PlaySound_BlockClick, "block_click"},
        {&SoundManager::PlaySound_Wind, "sfx_wind"},
        {&SoundManager::PlaySound_BlockMoveFinish, "blockMoveFinish"},
        {&SoundManager::PlaySound_FreeBlock, "free_block"},
        {&SoundManager::PlaySound_Clear, "blockClear"},
        {&SoundManager::PlaySound_NoMoreMove, "no_more_move"},
        {&SoundManager::PlaySound_ShowBoard, "showBoard"},
        {&SoundManager::PlaySound_GameOver, "game_over"},
        {&SoundManager::PlaySound_WinStarPop, "winstarPop"},
        {&SoundManager::PlaySound_Popup, "sfx_popup"},
        {&SoundManager::PlaySound_ShowView, "showView"},
        {&SoundManager::PlaySound_HideView, "hideView"},
        {&SoundManager::PlaySound_Cash, "blockCash"},
        {&SoundManager::PlaySound_Reward, "reward"},
        {&SoundManager::PlaySound_Spin, "spin"},
        {&SoundManager::PlaySound_Notification, "notification"},
        {&SoundManager::PlaySound_PhaoGiay, "phaogiay"},
        {&SoundManager::PlaySound_Gold, "gold"},
        {&SoundManager::PlaySound_Horeo, "horeo"},
        {&SoundManager::PlaySound_Win, "win"},
    };
    ASSERT_NE(SoundManager::instance, nullptr);
    for (const Case& c : cases) {
        (SoundManager::instance->*c.play)();
        EXPECT_EQ(rec->TakePlayed(), Names{c.clip}) << c.clip;
    }
}

TEST_F(Sound, VoicesCountFromOneAndOutOfRangePlaysNothing) {
    auto& s = *SoundManager::instance;
    for (int i : {0, 1, 2, 3, 4, 5, 6, -1}) s.PlaySound_Voice(i);
    EXPECT_EQ(rec->TakePlayed(), (Names{"voice1", "voice2", "voice3", "voice4", "voice5"}));
}

TEST_F(Sound, EffectsAreSilentWhileSoundIsOffAndOverlapOtherwise) {
    auto& s = *SoundManager::instance;
    Config::isSound = false;
    s.PlaySound_Click();
    s.PlaySound_Voice(1);
    EXPECT_TRUE(rec->TakePlayed().empty());
    Config::isSound = true;  // affects the next effect only; nothing was queued
    s.PlaySound_BlockClick();
    s.PlaySound_BlockClick();
    EXPECT_EQ(rec->TakePlayed(), (Names{"block_click", "block_click"}));
}

TEST_F(Sound, PlayersSurviveSceneLoadsAndClearInstanceWhenDestroyed) {
    e.RegisterScene("Menu", [](eng::Engine& en) { en.CreateObject("menuThing"); });
    SoundManager* sound = SoundManager::instance;
    MusicManager* music = MusicManager::instance;
    e.LoadSceneImmediate("Menu");
    e.Tick(1.0 / 60);
    EXPECT_EQ(SoundManager::instance, sound);
    EXPECT_EQ(MusicManager::instance, music);
    EXPECT_NE(e.Find("SoundManager"), nullptr);

    CreateAudioManagers(e);  // an existing player is kept
    EXPECT_EQ(e.FindObjectsOfType<SoundManager>().size(), 1u);

    e.DestroyImmediate(sound->gameObject());
    e.DestroyImmediate(music->gameObject());
    EXPECT_EQ(SoundManager::instance, nullptr);
    EXPECT_EQ(MusicManager::instance, nullptr);
}

TEST_F(Sound, MusicDrawsOneTrackPerRunAndReplaysItFromTheStart) {
    std::vector<std::string> log;
    eng::Log::SetSink([&](std::string_view l) { log.emplace_back(l); });
    eng::Random::Seed(7);
    auto& m = *MusicManager::instance;

    Config::isMusic = false;
    m.PlayMusicBG();
    EXPECT_TRUE(rec->TakePlayed().empty());

    Config::isMusic = true;
    m.PlayMusicBG();
    const std::string track = rec->musicName;
    EXPECT_TRUE(track == "music1" || track == "music2") << track;
    EXPECT_EQ(rec->TakePlayed(), Names{"music"});
    EXPECT_TRUE(m.audioMusic->loop);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "random play " + std::string(track == "music1" ? "0" : "1"));

    for (int i = 0; i < 5; ++i) {  // off and on again: same track, played again from its start
        m.StopMusicBG();
        EXPECT_FALSE(rec->musicPlaying);
        EXPECT_EQ(m.audioMusic->clip->name, track);
        m.PlayMusicBG();
        EXPECT_EQ(rec->TakePlayed(), Names{"music"});
        EXPECT_EQ(rec->musicName, track);
        EXPECT_TRUE(rec->musicPlaying);
    }
    EXPECT_EQ(log.size(), 1u);  // drawn once
    eng::Log::SetSink(nullptr);
}

TEST_F(Sound, EmptyTrackListPlaysNoMusic) {
    auto& m = *MusicManager::instance;
    m.listBgMusic.clear();
    m.PlayMusicBG();
    EXPECT_TRUE(rec->TakePlayed().empty());
    EXPECT_FALSE(rec->musicPlaying);
}

}  // namespace

namespace {

TEST(SoundAssets, EveryClipFieldHasItsFile) {
    eng::Engine e;
    CreateAudioManagers(e);
    e.Tick(1.0 / 60);
    auto& s = *SoundManager::instance;
    std::vector<eng::AudioClipPtr> clips = {
        s.click1,       s.click2,       s.click3,     s.block_click, s.blockMoveFinish,
        s.blockCash,    s.blockClear,   s.free_block, s.game_over,   s.gold,
        s.horeo,        s.no_more_move, s.phaogiay,   s.sfx_popup,   s.sfx_wind,
        s.showBoard,    s.win,          s.showView,   s.hideView,    s.winstarPop,
        s.notification, s.reward,       s.spin};
    clips.insert(clips.end(), s.voice.begin(), s.voice.end());
    for (auto& c : MusicManager::instance->listBgMusic) clips.push_back(c);
    EXPECT_EQ(clips.size(), 23u + 5u + 2u);
    for (const auto& c : clips) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->path, "audio/" + c->name);
        EXPECT_FALSE(eng::Resources::FilePath(c->path, ".ogg").empty()) << c->name;
    }
}

}  // namespace
