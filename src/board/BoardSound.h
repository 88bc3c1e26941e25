#pragma once
// Plays a sound effect of the board when the sound service exists (it lives in the early scenes;
// a board built alone, as in tests, plays nothing).
#include "audio/SoundManager.h"

template <class... Params, class... Args>
void BoardSound(void (SoundManager::*effect)(Params...), Args... args) {
    if (SoundManager::instance) (SoundManager::instance->*effect)(args...);
}
