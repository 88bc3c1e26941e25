#pragma once
// MusicManager: the one looping background track. Lives on a scene object of the loading scene
// and survives every scene change. The track is drawn once per run from `listBgMusic`; stopping
// keeps it, so turning music on again replays the same track from its start.
#include <vector>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"

class MusicManager : public eng::Singleton<MusicManager> {
  public:
    eng::AudioSource* audioMusic = nullptr;  // taken from the same object when it is created
    std::vector<eng::AudioClipPtr> listBgMusic;

    // Does nothing while Config::isMusic is false or when there is no track to draw.
    void PlayMusicBG();
    void StopMusicBG();
    // Plays or stops the background track to match Config::isMusic (after the player switched it).
    static void FollowMusicSetting();

  protected:
    void Awake() override;
};
