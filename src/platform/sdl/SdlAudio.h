#pragma once
// Sound through SDL2_mixer: many one-shot channels (effects overlap) and one music stream that
// can loop. Clips are found under the assets by resource path (.ogg, then .wav).
namespace eng {

// Opens the audio device and installs the mixer backend. Without a usable device (no sound
// card, a headless machine) it writes one line to stderr, keeps the silent backend and returns
// false; the game never fails for want of sound.
// A music request made before (through the pending backend) starts once the device is open.
bool InstallMixerAudio();
// Whether the mixer backend is installed (the device is open).
bool MixerAudioOpen();
// Installs a stand-in that keeps the music request and drops effects, so that the device can
// be opened after the first frame is on screen (opening it can take a tenth of a second).
void InstallPendingMixerAudio();
// Puts the silent backend back and closes the device (before SDL shuts down).
void ShutdownMixerAudio();

}  // namespace eng
