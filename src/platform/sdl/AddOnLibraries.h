#pragma once
// SDL's add-on libraries for pictures, fonts and sound, opened the first time each is needed
// rather than by the loader when the program starts. Together they pull in about thirty more
// shared libraries (their codecs and what those need), whose loading and relocation would
// otherwise come before the first frame; that frame needs none of them, and sound is wanted only
// once it is on screen. The browser build links them in, and there each table holds the linked
// functions. Used from the main thread only.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>

namespace eng {

// The functions the game calls, as F(prefix, name) for the library's prefix##name.
#define TILETRIO_IMAGE_FUNCTIONS(F) \
    F(IMG_, Init) F(IMG_, Load) F(IMG_, LoadTexture) F(IMG_, SavePNG)
#define TILETRIO_FONT_FUNCTIONS(F)                                                         \
    F(TTF_, Init)                                                                          \
    F(TTF_, OpenFont) F(TTF_, CloseFont) F(TTF_, SetFontHinting) F(TTF_, SetFontOutline)   \
        F(TTF_, SetFontWrappedAlign) F(TTF_, RenderUTF8_Blended_Wrapped) F(TTF_, SizeUTF8) \
            F(TTF_, FontLineSkip) F(TTF_, RenderUTF8_Blended) F(TTF_, FontHeight)
#define TILETRIO_MIXER_FUNCTIONS(F)                                                   \
    F(Mix_, Init)                                                                     \
    F(Mix_, Quit) F(Mix_, OpenAudio) F(Mix_, CloseAudio) F(Mix_, AllocateChannels)    \
        F(Mix_, LoadWAV) F(Mix_, FreeChunk) F(Mix_, PlayChannel) F(Mix_, HaltChannel) \
            F(Mix_, Playing) F(Mix_, LoadMUS) F(Mix_, FreeMusic) F(Mix_, PlayMusic)   \
                F(Mix_, HaltMusic) F(Mix_, PlayingMusic)

#define TILETRIO_ADDON_SLOT(prefix, name) decltype(&::prefix##name) name = nullptr;
struct ImageLibrary {
    TILETRIO_IMAGE_FUNCTIONS(TILETRIO_ADDON_SLOT)
};
struct FontLibrary {
    TILETRIO_FONT_FUNCTIONS(TILETRIO_ADDON_SLOT)
};
struct MixerLibrary {
    TILETRIO_MIXER_FUNCTIONS(TILETRIO_ADDON_SLOT)
};
#undef TILETRIO_ADDON_SLOT

// Each library, opened on the first call and kept (pictures with PNG support, fonts with the
// font engine started). Null when it cannot be opened or lacks a function: the first call then
// says so on stderr in one line naming the file, the fault and what the game does without it.
const ImageLibrary* Images();
const FontLibrary* Fonts();
const MixerLibrary* Mixer();

enum class AddOn { Images, Fonts, Mixer };
// The file a library is opened from; by default (or when set empty) the name the system's
// loader finds it by. Setting another, as a test of a machine without it does, makes the next
// call try that one; a library already opened stays loaded.
void SetAddOnFile(AddOn addOn, std::string file);

}  // namespace eng
