#include "services/NotificationPopup.h"

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "services/ItemNotification.h"

NotificationPopup* NotificationPopup::instance = nullptr;

void NotificationPopup::Awake() {
    instance = this;
}

void NotificationPopup::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void NotificationPopup::AddNotification(const std::string& content) {
    if (SoundManager::instance) SoundManager::instance->PlaySound_Notification();
    eng::GameObject& toast = engine().Instantiate(itemNotificationPrefab, &transform());
    if (auto* item = toast.GetComponent<ItemNotification>()) item->ShowNotification(content);
}
