/*
 * Builds the sound and music players and fills their clip fields. For each player that does not
 * exist yet, an object gets its audio source, then the manager, which goes straight to its loader.
 * Both loaders use one helper, where a single name serves as the resource path and the reported
 * name.
 */
#include "layout/AudioManagers.h"

#include <string>

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "platform/Engine.h"

namespace {

constexpr int kVoiceCount = 5;
constexpr int kTrackCount = 2;

eng::AudioClipPtr Clip(const std::string& field) {
    return eng::Audio::LoadClip("audio/" + field, field);
}

}  // namespace

void LoadSoundClips(SoundManager& s) {
    s.click1 = Clip("click1");
    s.click2 = Clip("click2");
    s.click3 = Clip("click3");
    s.block_click = Clip("block_click");
    s.blockMoveFinish = Clip("blockMoveFinish");
    s.blockCash = Clip("blockCash");
    s.blockClear = Clip("blockClear");
    // Emptied first, so loading again replaces the voices instead of adding five more. Numbering
    // starts at 1, so voice[0] holds "voice1".
    s.voice.clear();
    for (int i = 1; i <= kVoiceCount; ++i) s.voice.push_back(Clip("voice" + std::to_string(i)));
    s.free_block = Clip("free_block");
    s.game_over = Clip("game_over");
    s.gold = Clip("gold");
    s.horeo = Clip("horeo");
    s.no_more_move = Clip("no_more_move");
    s.phaogiay = Clip("phaogiay");
    s.sfx_popup = Clip("sfx_popup");
    s.sfx_wind = Clip("sfx_wind");
    s.showBoard = Clip("showBoard");
    s.win = Clip("win");
    s.showView = Clip("showView");
    s.hideView = Clip("hideView");
    s.winstarPop = Clip("winstarPop");
    s.notification = Clip("notification");
    s.reward = Clip("reward");
    s.spin = Clip("spin");
}

void LoadMusicClips(MusicManager& m) {
    // Cleared for the same reason as the voices; entry 0 is "music1".
    m.listBgMusic.clear();
    for (int i = 1; i <= kTrackCount; ++i)
        m.listBgMusic.push_back(Clip("music" + std::to_string(i)));
}

void CreateAudioManagers(eng::Engine& engine) {
    eng::Engine::BuildScope scope(engine);
    // The two players are tested separately, so one that is absent is still built when the other
    // exists.
    if (!SoundManager::instance) {
        auto& go = engine.CreateObject("SoundManager");
        go.AddComponent<eng::AudioSource>();
        LoadSoundClips(go.AddComponent<SoundManager>());
    }
    if (!MusicManager::instance) {
        auto& go = engine.CreateObject("MusicManager");
        go.AddComponent<eng::AudioSource>();
        LoadMusicClips(go.AddComponent<MusicManager>());
    }
}
