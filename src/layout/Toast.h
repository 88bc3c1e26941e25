#pragma once
// The toast pieces of a scene: the "ItemNotification" template (a dark rounded plate with white
// text, starting a little above the screen's centre) and the NotificationPopup that copies it.
namespace eng {
class Engine;
class Transform;
}  // namespace eng
class NotificationPopup;

inline constexpr const char* kItemNotificationTemplate = "ItemNotification";

void RegisterToastTemplates(eng::Engine& engine);
// A full-screen, click-through NotificationPopup under `canvas` (put it last so toasts draw on
// top). Registers the template when needed.
NotificationPopup& CreateNotificationPopup(eng::Engine& engine, eng::Transform* canvas);
// A canvas of its own for the toasts, above every popup ("ToastCanvas"), with its
// NotificationPopup.
NotificationPopup& CreateToastCanvas(eng::Engine& engine);
