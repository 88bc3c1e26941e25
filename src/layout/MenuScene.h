#pragma once
// The menu scene "Menu": the background, the canvas with the menu's elements (each named after
// its MenuManager field and popping in through a PVUIView), its popups (settings, rating, level
// list) and the lockGroup. The hidden party button shares the logo's object, so it can be
// reached once the logo has appeared.
namespace eng {
class Engine;
}

void BuildMenuScene(eng::Engine& engine);
