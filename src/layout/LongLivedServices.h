#pragma once
// The services that live for the whole run and survive every scene change: the sound and music
// players, the advert and purchase services with their native bridge, the analytics gateway and
// the toasts (on a canvas of their own above every screen).
// Each is created only when it does not exist yet, so the start scene and a run that begins in
// another scene (the driver's `start Play`, --level) can both call this.
namespace eng {
class Engine;
}

void CreateLongLivedServices(eng::Engine& engine);
