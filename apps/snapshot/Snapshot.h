#pragma once
// The `state` answer: one JSON object describing what a person would see and hear.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/android/DesktopPlugin.h"

namespace eng {
class Engine;
struct AnalyticsParameter;
}  // namespace eng

// What happened since the previous snapshot; the driver empties it after each one.
struct SnapshotFeeds {
    std::vector<std::string> sounds;
    std::vector<std::string> log;
    std::vector<eng::DesktopPlugin::Command> plugin;  // commands sent to the Java side
    nlohmann::ordered_json analytics = nlohmann::ordered_json::array();
};

// One analytics event as the snapshot lists it: {"name": ..., "params": {...}}.
nlohmann::ordered_json AnalyticsJson(const std::string& name,
                                     const std::vector<eng::AnalyticsParameter>& params);

// Names of the objects listed under `active`: the field prefixes of screens and their parts
// (btnUndo, objHand, panelWin, popupReward, lockGroup, handGuild ...) and popup/panel names
// (WinPopup2). Tiles, their parts and layout helpers are left out.
bool IsReportedName(std::string_view name);

// `t` is the virtual clock: seconds stepped since the driver began.
nlohmann::ordered_json BuildSnapshot(const eng::Engine& engine, double t,
                                     const SnapshotFeeds& feeds);
