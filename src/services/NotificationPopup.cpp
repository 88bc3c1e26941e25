#include "services/NotificationPopup.h"

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "services/ItemNotification.h"

void NotificationPopup::AddNotification(const std::string& content) {
    if (SoundManager::instance) SoundManager::instance->PlaySound_Notification();
    eng::GameObject& toast = engine().Instantiate(itemNotificationPrefab, &transform());
    if (auto* item = toast.GetComponent<ItemNotification>()) item->ShowNotification(content);
}
