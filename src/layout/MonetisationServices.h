#pragma once
// The long-lived advert and purchase services: the native bridge "AndroidUtils" (the object the
// plugin answers to), "AdmobManager" and "PurchaserManager". Each marks itself to survive scene
// loads; one that already exists is kept, so every scene that may come first can call this.
//
// Also what the desktop's stand-in plugin sells: every store product at a desktop price.
#include "platform/android/DesktopPlugin.h"

namespace eng {
class Engine;
}

void CreateMonetisationServices(eng::Engine& engine);

// The stand-in plugin's settings for this game: the nine products, the receiver object, and
// how long an advert takes to load (0: the next frame, as the driver wants it).
eng::DesktopPlugin::Settings DesktopPluginSettings(double loadSeconds);
