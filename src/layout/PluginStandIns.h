#pragma once
// The window's stage for the desktop plugin: builds the stand-in advert and purchase dialogs
// (monetisation/StandInDialog) on a canvas above every other, one at a time.
#include <memory>

#include "platform/android/DesktopPlugin.h"

namespace eng {
class Engine;
}

std::unique_ptr<eng::DesktopPlugin::Stage> MakePluginStandInStage(eng::Engine& engine);
