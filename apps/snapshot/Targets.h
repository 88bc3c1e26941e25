#pragma once
// What a pointer command aims at: an active scene object named by a path suffix or a board tile
// named by its creation index, and the screen point a person would touch to reach it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

struct Target {
    eng::GameObject* object = nullptr;
    std::string error;  // set when nothing or more than one object matches
};

// True when `suffix` is the whole of `path` or its tail after a '/' ("b/c" in "a/b/c").
bool PathHasSuffix(std::string_view path, std::string_view suffix);

// Every active object whose path of names ends in `suffix`, in table order.
std::vector<eng::GameObject*> FindActiveBySuffix(const eng::Engine& engine,
                                                 std::string_view suffix);

// The object's path of names with "[k]" after every name that active siblings share: the k-th of
// those siblings in child order, from 1 ("LevelPopup/.../LevelCell[7]/.../txtLevel"). The same as
// the plain path where no active siblings share a name. ('#' would start a comment in a driver
// line.)
std::string NumberedPath(const eng::Engine& engine, const eng::GameObject& object);

// Exactly one active object must match; the error lists the candidates otherwise. A suffix with a
// '[' is matched against the numbered paths, any other against the plain ones.
Target ResolvePath(const eng::Engine& engine, std::string_view suffix);
// The active board tile of that name (tiles are named by creation index).
Target ResolveTile(const eng::Engine& engine, std::string_view name);

// Screen pixels (origin top-left, y down) of the object's centre: for a UI node the centre of its
// rectangle through its canvas, for a world object the centre of its collider (or its position)
// through the main camera. nullopt with `error` set when the point cannot be found.
std::optional<eng::Vec2> ScreenPointOf(eng::Engine& engine, const eng::GameObject& object,
                                       std::string& error);
