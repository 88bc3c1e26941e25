/*
 * The audio source's clip slot doubles as the record of the draw: while it is empty, a permitted
 * play picks a track at random, and once filled, playback starts directly.
 */
#include "audio/MusicManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "progress/Config.h"

void MusicManager::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    audioMusic = GetComponent<eng::AudioSource>();
}

void MusicManager::PlayMusicBG() {
    if (!Config::isMusic || !audioMusic) return;
    if (!audioMusic->clip) {
        // Leaves the clip unset, so a later call can still draw once tracks are listed.
        if (listBgMusic.empty()) return;
        const int index = eng::Random::Range(0, static_cast<int>(listBgMusic.size()));
        eng::LogLine("random play ", index);
        audioMusic->clip = listBgMusic[static_cast<size_t>(index)];
        audioMusic->loop = true;
    }
    audioMusic->Play();
}

void MusicManager::StopMusicBG() {
    if (audioMusic) audioMusic->Stop();
}

void MusicManager::FollowMusicSetting() {
    // With no manager there is nothing to switch; PlayMusicBG checks the setting itself later.
    if (!instance) return;
    if (Config::isMusic)
        instance->PlayMusicBG();
    else
        instance->StopMusicBG();
}
