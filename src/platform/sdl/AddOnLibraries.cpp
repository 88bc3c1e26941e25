#include "platform/sdl/AddOnLibraries.h"

#include <cstdio>
#include <deque>

namespace eng {
namespace {

// The name each library is found by on the platforms that load it at run time.
#ifdef __ANDROID__
constexpr const char* kDefaultFiles[] = {"libSDL2_image.so", "libSDL2_ttf.so", "libSDL2_mixer.so"};
#else
constexpr const char* kDefaultFiles[] = {"libSDL2_image-2.0.so.0", "libSDL2_ttf-2.0.so.0",
                                         "libSDL2_mixer-2.0.so.0"};
#endif

template <class Library>
struct Slot {
    Slot(const char* n, const char* w, const char* f) : name(n), without(w), file(f) {}
    const char* name;     // for messages
    const char* without;  // what the game does without it
    std::string file;
    bool tried = false;
    // One table per library opened, never overwritten: whoever holds one (a font, the mixer
    // backend) keeps calling the library it came from.
    std::deque<Library> tables;
    const Library* opened = nullptr;
};

Slot<ImageLibrary> g_images{"SDL2_image", "pictures are not drawn", kDefaultFiles[0]};
Slot<FontLibrary> g_fonts{"SDL2_ttf", "text is not drawn", kDefaultFiles[1]};
Slot<MixerLibrary> g_mixer{"SDL2_mixer", "playing without sound", kDefaultFiles[2]};

#ifndef __EMSCRIPTEN__
template <class Fn>
void Find(void* handle, const char* symbol, Fn& slot, std::string& why) {
    if (!why.empty()) return;
    if (void* f = SDL_LoadFunction(handle, symbol))
        slot = reinterpret_cast<Fn>(f);
    else
        why = SDL_GetError();
}
#define TILETRIO_FIND(prefix, name) Find(handle, #prefix #name, table.name, why);
#define TILETRIO_FILL(LIST) [](void* handle, auto& table, std::string& why) { LIST(TILETRIO_FIND) }
#else
#define TILETRIO_LINKED(prefix, name) table.name = &::prefix##name;
#define TILETRIO_FILL(LIST) [](void*, auto& table, std::string&) { LIST(TILETRIO_LINKED) }
#endif

// Opens the library once per file; `fill` looks up its functions, `start` initialises it and
// says why not when it cannot be used.
template <class Library, class Fill, class Start>
const Library* Open(Slot<Library>& s, Fill fill, Start start) {
    if (s.tried) return s.opened;
    s.tried = true;
    Library table;
    std::string why;
#ifdef __EMSCRIPTEN__
    fill(nullptr, table, why);
#else
    void* handle = SDL_LoadObject(s.file.c_str());
    if (!handle) why = SDL_GetError();
    if (handle) fill(handle, table, why);
    if (handle && !why.empty()) SDL_UnloadObject(handle);
#endif
    if (why.empty()) why = start(table);
    if (!why.empty()) {
        std::fprintf(stderr, "TileTrio: cannot use %s from %s (%s); %s\n", s.name, s.file.c_str(),
                     why.c_str(), s.without);
        return nullptr;
    }
    s.opened = &s.tables.emplace_back(table);
    return s.opened;
}

}  // namespace

const ImageLibrary* Images() {
    return Open(g_images, TILETRIO_FILL(TILETRIO_IMAGE_FUNCTIONS), [](const ImageLibrary& lib) {
        return lib.Init(IMG_INIT_PNG) & IMG_INIT_PNG
                   ? std::string()
                   : std::string("no PNG support: ") + SDL_GetError();
    });
}

const FontLibrary* Fonts() {
    return Open(g_fonts, TILETRIO_FILL(TILETRIO_FONT_FUNCTIONS), [](const FontLibrary& lib) {
        return lib.Init() == 0 ? std::string() : std::string(SDL_GetError());
    });
}

const MixerLibrary* Mixer() {
    // Its decoders start with the device (InstallMixerAudio).
    return Open(g_mixer, TILETRIO_FILL(TILETRIO_MIXER_FUNCTIONS),
                [](const MixerLibrary&) { return std::string(); });
}

void SetAddOnFile(AddOn addOn, std::string file) {
    const auto index = static_cast<size_t>(addOn);
    if (file.empty()) file = kDefaultFiles[index];
    auto reset = [&](auto& slot) {
        if (slot.file == file) return;
        slot.file = std::move(file);
        slot.tried = false;
        slot.opened = nullptr;
    };
    if (addOn == AddOn::Images) reset(g_images);
    if (addOn == AddOn::Fonts) reset(g_fonts);
    if (addOn == AddOn::Mixer) reset(g_mixer);
}

}  // namespace eng
