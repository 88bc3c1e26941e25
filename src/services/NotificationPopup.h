#pragma once
// NotificationPopup: the one entry point for toasts in a scene. Each message becomes its own
// copy of the toast template under this object; any number can float at once.
#include <string>

#include "platform/GameObject.h"
#include "platform/Singleton.h"

class NotificationPopup : public eng::Singleton<NotificationPopup> {
  public:
    std::string itemNotificationPrefab = "ItemNotification";  // template name

    void AddNotification(const std::string& content);
    void AddNotification(const char* content) {
        AddNotification(std::string(content ? content : ""));
    }
    // A toast on the current toast canvas, if the scene has one.
    static void Show(const char* content) {
        if (instance) instance->AddNotification(content);
    }

  protected:
    void Awake() override;
};
