#include "services/NotificationPopup.h"

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "services/ItemNotification.h"
#include "ui/ButtonLook.h"

void NotificationPopup::Awake() {
    // A control that cannot act says why through the toast on the screen (ui sits below us).
    ButtonLook::tell = [](const std::string& why) { Show(why.c_str()); };
}

void NotificationPopup::AddNotification(const std::string& content) {
    if (SoundManager::instance) SoundManager::instance->PlaySound_Notification();
    eng::GameObject& toast = engine().Instantiate(itemNotificationPrefab, &transform());
    if (auto* item = toast.GetComponent<ItemNotification>()) item->ShowNotification(content);
}
