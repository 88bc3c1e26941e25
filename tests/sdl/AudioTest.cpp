// The mixer backend: overlapping effects, a looping music stream, and the silent fallback.
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdint>
#include <fstream>

#include "SdlTestSupport.h"
#include "platform/Audio.h"
#include "platform/sdl/AddOnLibraries.h"

namespace {

// A short mono 16-bit tone as a WAV file.
void WriteWav(const std::filesystem::path& file, float seconds) {
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) < 25 ? 3000 : -3000));
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(assets.root() / "audio");
        WriteWav(assets.root() / "audio" / "click.wav", 1.0f);
        WriteWav(assets.root() / "audio" / "music.wav", 0.2f);
    }
    void TearDown() override {
        eng::ShutdownMixerAudio();
        unsetenv("SDL_AUDIODRIVER");
    }
    sdltest::TempAssets assets;
};

TEST_F(AudioTest, EffectsOverlapBeyondTheFirstChannelsAndMusicLoops) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(eng::InstallMixerAudio());
    auto& backend = eng::Audio::Backend();
    EXPECT_EQ(dynamic_cast<eng::RecordingAudioBackend*>(&backend), nullptr);
    const eng::AudioClip click{"block_click", "audio/click"};
    for (int i = 0; i < 40; ++i) backend.PlayOneShot(click);
    EXPECT_EQ(eng::Mixer()->Playing(-1), 40);  // more than the first allocation of channels

    // What the device has taken since the music began, counted after each mix.
    void* mixer = SDL_LoadObject("libSDL2_mixer-2.0.so.0");  // the one the game loaded
    ASSERT_NE(mixer, nullptr) << SDL_GetError();
    using PostMix = void (*)(void (*)(void*, Uint8*, int), void*);
    const auto setPostMix = reinterpret_cast<PostMix>(SDL_LoadFunction(mixer, "Mix_SetPostMix"));
    ASSERT_NE(setPostMix, nullptr);
    static std::atomic<int64_t> mixedBytes{0};
    mixedBytes = 0;
    const eng::AudioClip music{"bg", "audio/music"};
    backend.PlayMusic(music, true);
    setPostMix([](void*, Uint8*, int len) { mixedBytes += len; }, nullptr);
    EXPECT_TRUE(backend.MusicPlaying());
    // Twice the track's length played (0.2 s of 44.1 kHz 16-bit stereo), however long that
    // takes: still playing because it loops.
    constexpr int64_t kTwoTracks = 2 * 44100 * 4 / 5;
    for (int i = 0; i < 2000 && mixedBytes < kTwoTracks; ++i) SDL_Delay(5);
    setPostMix(nullptr, nullptr);
    SDL_UnloadObject(mixer);
    ASSERT_GE(mixedBytes, kTwoTracks) << "the audio device took no sound for ten seconds";
    EXPECT_TRUE(backend.MusicPlaying());
    backend.StopMusic();
    EXPECT_FALSE(backend.MusicPlaying());

    // A clip that does not exist is skipped (one line), nothing else changes.
    backend.PlayOneShot({"missing", "audio/none"});
    backend.PlayMusic({"missing", "audio/none"}, true);
    EXPECT_FALSE(backend.MusicPlaying());
}

TEST_F(AudioTest, MusicAskedForBeforeTheDeviceOpensStartsWhenItDoes) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        eng::InstallPendingMixerAudio();
        eng::Audio::Backend().PlayOneShot({"block_click", "audio/click"});  // dropped
        eng::Audio::Backend().PlayMusic({"bg", "audio/music"}, true);
        EXPECT_TRUE(eng::Audio::Backend().MusicPlaying()) << driver;
        testing::internal::CaptureStderr();
        const bool open = eng::InstallMixerAudio();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(open, std::string(driver) == "dummy");
        EXPECT_TRUE(eng::Audio::Backend().MusicPlaying()) << driver;  // on either backend
        eng::ShutdownMixerAudio();
        eng::Audio::SetBackend(nullptr);
    }
}

// No sound device, or no sound library at all (it is opened once the first frame is on screen):
// either way the game plays silently, keeps going, and says why in one line.
TEST_F(AudioTest, WithoutADeviceOrTheSoundLibraryTheGamePlaysSilentlyAndSaysSoOnce) {
    struct Case {
        const char* driver;
        const char* library;  // empty: the usual one
        const char* says;
    };
    for (const Case c : {Case{"no-such-driver", "", "no audio device"},
                         Case{"dummy", "libtiletrio-no-such-mixer.so",
                              "cannot use SDL2_mixer from libtiletrio-no-such-mixer.so ("}}) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        eng::SetAddOnFile(eng::AddOn::Mixer, c.library);
        eng::InstallPendingMixerAudio();
        eng::Audio::Backend().PlayMusic({"bg", "audio/music"}, true);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(eng::InstallMixerAudio()) << c.library;
        const std::string err = testing::internal::GetCapturedStderr();
        eng::SetAddOnFile(eng::AddOn::Mixer, "");
        EXPECT_NE(dynamic_cast<eng::RecordingAudioBackend*>(&eng::Audio::Backend()), nullptr);
        eng::Audio::Backend().PlayOneShot({"block_click", "audio/click"});
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("playing without sound"), std::string::npos) << err;
    }
}

}  // namespace
