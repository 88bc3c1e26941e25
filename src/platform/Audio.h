#pragma once
// Audio: clips, a one-shot source and a looping music source, over a swappable backend.
// The SDL host installs a mixer backend; headless runs use the recording backend, which makes
// no sound and keeps the names of what was played (the driver reports them as `sounds`).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameObject.h"

namespace eng {

// A sound by name; `name` is what recordings report (the game uses its clip field names).
struct AudioClip {
    std::string name;
    std::string path;  // resource path under assets/, e.g. "audio/block_click"
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Overlaps whatever already plays.
    virtual void PlayOneShot(const AudioClip& clip) = 0;
    // Replaces the music stream and plays it from the start.
    virtual void PlayMusic(const AudioClip& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual bool MusicPlaying() const = 0;
};

// Makes no sound; remembers what was asked for.
class RecordingAudioBackend : public AudioBackend {
  public:
    void PlayOneShot(const AudioClip& clip) override { played.push_back(clip.name); }
    void PlayMusic(const AudioClip& clip, bool) override {
        played.push_back("music");
        musicName = clip.name;
        musicPlaying = true;
    }
    void StopMusic() override { musicPlaying = false; }
    bool MusicPlaying() const override { return musicPlaying; }

    // Names since the last call, in play order.
    std::vector<std::string> TakePlayed() { return std::exchange(played, {}); }

    std::vector<std::string> played;
    std::string musicName;
    bool musicPlaying = false;
};

class Audio {
  public:
    // The backend every source plays through (a recording one until a host installs another).
    static AudioBackend& Backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // A clip by resource path (cached); `name` is the name it reports.
    static AudioClipPtr LoadClip(const std::string& path, const std::string& name);
};

class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    bool loop = false;

    void PlayOneShot(const AudioClip& c) { Audio::Backend().PlayOneShot(c); }
    // Plays `clip` as this source's stream (music), from the start.
    void Play();
    void Stop();
    bool isPlaying() const;

  protected:
    void OnDisable() override;
};

}  // namespace eng
