/*
 * Plays game sounds through SDL2_mixer, behind the Audio backend interface. Until the device
 * opens, a pending backend remembers the latest music request; InstallMixerAudio then opens the
 * device, swaps in the mixer backend and replays that request. The pointer g_open is set only
 * while the device is open, and the install and shutdown functions test it, so repeated calls do
 * nothing. Shutdown must remove the backend before closing the mixer, because the backend's
 * destructor still calls into the library.
 */
#include "platform/sdl/SdlAudio.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>

#include <cstdio>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/Audio.h"
#include "platform/Resources.h"
#include "platform/sdl/AddOnLibraries.h"

namespace eng {
namespace {

constexpr int kChannels = 32;      // effects at once before the mixer grows
constexpr int kMaxChannels = 128;  // never more than this

// Tries .ogg first, so it wins when both files exist; returns an empty string when neither does.
std::string ClipFile(const std::string& path) {
    for (const char* ext : {".ogg", ".wav"})
        if (auto f = Resources::FilePath(path, ext); !f.empty()) return f;
    return {};
}

class MixerAudioBackend : public AudioBackend {
  public:
    explicit MixerAudioBackend(const MixerLibrary& mix) : mix_(mix) {}
    ~MixerAudioBackend() override {
        // Channel -1 means all of them: playback stops before the chunks and music it reads are
        // freed.
        mix_.HaltChannel(-1);
        mix_.HaltMusic();
        if (music_) mix_.FreeMusic(music_);
        for (auto& [path, chunk] : chunks_)
            if (chunk) mix_.FreeChunk(chunk);
    }

    void PlayOneShot(const AudioClip& clip) override {
        Mix_Chunk* chunk = Chunk(clip.path);
        if (!chunk) return;
        if (mix_.PlayChannel(-1, chunk, 0) >= 0) return;
        // Every channel busy: grow so that nothing is cut off.
        const int n = mix_.AllocateChannels(-1);
        // AllocateChannels(-1) only reports the count. Growth doubles it, 32 to 64 to 128; with
        // all 128 busy the new effect is dropped.
        if (n < kMaxChannels) {
            mix_.AllocateChannels(std::min(n * 2, kMaxChannels));
            mix_.PlayChannel(-1, chunk, 0);
        }
    }

    void PlayMusic(const AudioClip& clip, bool loop) override {
        // The old music is stopped and freed before the new file is looked up, so a missing clip
        // leaves silence, not the previous tune.
        mix_.HaltMusic();
        if (music_) mix_.FreeMusic(music_);
        music_ = nullptr;
        const std::string file = ClipFile(clip.path);
        if (file.empty()) return Missing(clip.path);
        music_ = mix_.LoadMUS(file.c_str());
        if (!music_) return Missing(clip.path);
        mix_.PlayMusic(music_, loop ? -1 : 1);
    }

    void StopMusic() override { mix_.HaltMusic(); }
    bool MusicPlaying() const override { return mix_.PlayingMusic() != 0; }

  private:
    // Loads a clip on first use and keeps it until the backend is destroyed. A failed load is
    // cached as null too, so a missing sound is reported once and not searched for again.
    Mix_Chunk* Chunk(const std::string& path) {
        if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
        const std::string file = ClipFile(path);
        Mix_Chunk* c = file.empty() ? nullptr : mix_.LoadWAV(file.c_str());
        if (!c) Missing(path);
        chunks_[path] = c;
        return c;
    }
    void Missing(const std::string& path) {
        std::fprintf(stderr, "TileTrio: sound %s not found or unreadable\n", path.c_str());
    }

    const MixerLibrary& mix_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
};

const MixerLibrary* g_open = nullptr;  // the library, while the device is open

// The sound libraries below SDL print their own complaints when there is no device; hide them
// while the device opens so that a machine without sound gets exactly one line from us.
class QuietStderr {
  public:
    QuietStderr() {
        // Text already buffered goes to the real stderr before the descriptor is redirected.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        // If dup failed, stderr was never redirected and there is nothing to restore.
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

bool OpenDevice(const MixerLibrary& mix, std::string& why) {
    // Restores stderr on return, so the caller's own message about the failure is still seen.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    mix.Init(MIX_INIT_OGG);
    if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The error text is copied before the cleanup calls, which could replace it.
        why = SDL_GetError();
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Stands in until the device is opened: keeps the music request, drops effects.
class PendingAudioBackend : public AudioBackend {
  public:
    void PlayOneShot(const AudioClip&) override {}
    void PlayMusic(const AudioClip& clip, bool loop) override { music = {clip, loop}; }
    void StopMusic() override { music.reset(); }
    // A remembered request counts as playing, though nothing is heard yet.
    bool MusicPlaying() const override { return music.has_value(); }
    std::optional<std::pair<AudioClip, bool>> music;
};

}  // namespace

void InstallPendingMixerAudio() {
    if (!g_open) Audio::SetBackend(std::make_unique<PendingAudioBackend>());
}

bool InstallMixerAudio() {
    if (g_open) return true;
    std::optional<std::pair<AudioClip, bool>> music;
    // The request is copied out because SetBackend below replaces the backend that holds it.
    if (auto* pending = dynamic_cast<PendingAudioBackend*>(&Audio::Backend()))
        music = pending->music;
    // Without the library its loader has said why, in one line.
    const MixerLibrary* mix = Mixer();
    std::string why;
    if (!mix || !OpenDevice(*mix, why)) {
        if (mix)
            std::fprintf(stderr, "TileTrio: no audio device (%s); playing without sound\n",
                         why.c_str());
        Audio::SetBackend(nullptr);  // the silent backend
    } else {
        mix->AllocateChannels(kChannels);
        Audio::SetBackend(std::make_unique<MixerAudioBackend>(*mix));
        g_open = mix;
    }
    if (music) Audio::Backend().PlayMusic(music->first, music->second);
    return g_open != nullptr;
}

bool MixerAudioOpen() {
    return g_open != nullptr;
}

void ShutdownMixerAudio() {
    if (!g_open) return;
    Audio::SetBackend(nullptr);  // frees the chunks and the music first
    g_open->CloseAudio();
    g_open->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = nullptr;
}

}  // namespace eng
