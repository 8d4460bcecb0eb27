#pragma once
#include "Platform/Foundation/NotificationCenter.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One received push notification: the "aps" part read into its fields, every other key kept as user info.
struct RemoteNotificationRecord
{
    std::string alertBody;
    bool showView = true;
    int32_t badge = 0;
    std::string soundName;
    // Made on the first key that is not "aps".
    std::optional<NotificationInfo> userInfo;
};

// What the application delegate received, in arrival order, kept for the life of the process.
struct NotificationIntake
{
    std::vector<std::any> localNotifications;
    std::vector<RemoteNotificationRecord> remoteNotifications;
    std::optional<std::string> deviceToken;
    std::string registrationError;
};

NotificationIntake& GetNotificationIntake();
void ResetNotificationIntake();

void ReceiveLocalNotification(const std::any& notification);
// Reads the payload's keys in order: "aps" gives the alert (a text body, or a dictionary with "body" and the
// boolean "show-view"), "badge" and "sound"; the others are copied into the user info.
void ReceiveRemoteNotification(const NotificationInfo& payload);
void StoreDeviceToken(const std::string& token);
// The error's description, or "unknown error" when it has none.
void StoreRegistrationError(const std::string& description);
