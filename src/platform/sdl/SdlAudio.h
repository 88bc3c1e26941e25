#pragma once
// Sound through SDL2_mixer: many one-shot channels (effects overlap) and one music stream that
// can loop. Clips are found under the assets by resource path (.ogg, then .wav).
namespace eng {

// Opens the audio device and installs the mixer backend. Without a usable device (no sound
// card, a headless machine) it writes one line to stderr, keeps the silent backend and returns
// false; the game never fails for want of sound.
bool InstallMixerAudio();
// Puts the silent backend back and closes the device (before SDL shuts down).
void ShutdownMixerAudio();

}  // namespace eng
