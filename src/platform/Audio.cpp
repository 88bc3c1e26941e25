/*
 * Sends a source's music calls to one process-wide backend, looked up on every call, so a swap
 * takes effect from the next call on. Clips are cached for the life of the process.
 */
#include "platform/Audio.h"

#include <map>

namespace eng {
namespace {
std::unique_ptr<AudioBackend>& BackendSlot() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<RecordingAudioBackend>();
    return b;
}
}  // namespace

AudioBackend& Audio::Backend() {
    return *BackendSlot();
}
void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null installs a recording backend, so Backend() has an object to dereference.
    BackendSlot() = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

AudioClipPtr Audio::LoadClip(const std::string& path, const std::string& name) {
    static std::map<std::pair<std::string, std::string>, AudioClipPtr> cache;
    // The name is part of the key: one path under two names gives two clips.
    auto& slot = cache[{path, name}];
    if (!slot) slot = std::make_shared<AudioClip>(AudioClip{name, path});
    return slot;
}

void AudioSource::Play() {
    if (clip) Audio::Backend().PlayMusic(*clip, loop);
}
void AudioSource::Stop() {
    Audio::Backend().StopMusic();
}
bool AudioSource::isPlaying() const {
    return Audio::Backend().MusicPlaying();
}
void AudioSource::OnDisable() {}

}  // namespace eng
