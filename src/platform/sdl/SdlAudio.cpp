#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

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

namespace eng {
namespace {

constexpr int kChannels = 32;      // effects at once before the mixer grows
constexpr int kMaxChannels = 128;  // never more than this

std::string ClipFile(const std::string& path) {
    for (const char* ext : {".ogg", ".wav"})
        if (auto f = Resources::FilePath(path, ext); !f.empty()) return f;
    return {};
}

class MixerAudioBackend : public AudioBackend {
  public:
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
    }

    void PlayOneShot(const AudioClip& clip) override {
        Mix_Chunk* chunk = Chunk(clip.path);
        if (!chunk) return;
        if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
        // Every channel busy: grow so that nothing is cut off.
        const int n = Mix_AllocateChannels(-1);
        if (n < kMaxChannels) {
            Mix_AllocateChannels(std::min(n * 2, kMaxChannels));
            Mix_PlayChannel(-1, chunk, 0);
        }
    }

    void PlayMusic(const AudioClip& clip, bool loop) override {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        const std::string file = ClipFile(clip.path);
        if (file.empty()) return Missing(clip.path);
        music_ = Mix_LoadMUS(file.c_str());
        if (!music_) return Missing(clip.path);
        Mix_PlayMusic(music_, loop ? -1 : 1);
    }

    void StopMusic() override { Mix_HaltMusic(); }
    bool MusicPlaying() const override { return Mix_PlayingMusic() != 0; }

  private:
    Mix_Chunk* Chunk(const std::string& path) {
        if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
        const std::string file = ClipFile(path);
        Mix_Chunk* c = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
        if (!c) Missing(path);
        chunks_[path] = c;
        return c;
    }
    void Missing(const std::string& path) {
        std::fprintf(stderr, "TileTrio: sound %s not found or unreadable\n", path.c_str());
    }

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
};

bool g_open = false;

// The sound libraries below SDL print their own complaints when there is no device; hide them
// while the device opens so that a machine without sound gets exactly one line from us.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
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

bool OpenDevice(std::string& why) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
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
    if (auto* pending = dynamic_cast<PendingAudioBackend*>(&Audio::Backend()))
        music = pending->music;
    std::string why;
    if (!OpenDevice(why)) {
        std::fprintf(stderr, "TileTrio: no audio device (%s); playing without sound\n",
                     why.c_str());
        Audio::SetBackend(nullptr);  // the silent backend
    } else {
        Mix_AllocateChannels(kChannels);
        Audio::SetBackend(std::make_unique<MixerAudioBackend>());
        g_open = true;
    }
    if (music) Audio::Backend().PlayMusic(music->first, music->second);
    return g_open;
}

bool MixerAudioOpen() {
    return g_open;
}

void ShutdownMixerAudio() {
    if (!g_open) return;
    Audio::SetBackend(nullptr);  // frees the chunks and the music first
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

}  // namespace eng
