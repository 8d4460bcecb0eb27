/*
 * Collects what the application delegate receives into one process-wide record. Payload values
 * carry their type only at run time, so each read tries the expected types, and a mismatch in the
 * alert or sound leaves that field's default. Remote payloads are unpacked into a record first and
 * appended when complete.
 */
#include "Runtime/platform_ios/NotificationIntake.h"

#include "Runtime/foundation/strings/ParseInteger.h"

namespace
{
NotificationIntake s_Intake;

// A number or a text that is a whole 32-bit decimal number; anything else is 0.
int32_t IntValue(const std::any& value)
{
    // The pointer form of any_cast matches the exact type and gives null otherwise, so each number
    // type needs its own test; a bool ends as 0.
    if (const auto* number = std::any_cast<int32_t>(&value))
        return *number;
    if (const auto* number = std::any_cast<int64_t>(&value))
        return static_cast<int32_t>(*number);
    // The fraction is dropped: 3.9 gives 3.
    if (const auto* number = std::any_cast<double>(&value))
        return static_cast<int32_t>(*number);
    if (const auto* text = std::any_cast<std::string>(&value))
        return ParseInteger<int32_t>(*text).value_or(0);
    return 0;
}

void ReadAps(const NotificationInfo& aps, RemoteNotificationRecord& record)
{
    if (const auto alert = aps.find("alert"); alert != aps.end())
    {
        // A plain text alert sets only the body, so showView keeps its default of true.
        if (const auto* body = std::any_cast<std::string>(&alert->second))
            record.alertBody = *body;
        else if (const auto* fields = std::any_cast<NotificationInfo>(&alert->second))
        {
            if (const auto body = fields->find("body"); body != fields->end())
                if (const auto* text = std::any_cast<std::string>(&body->second))
                    record.alertBody = *text;
            if (const auto showView = fields->find("show-view"); showView != fields->end())
                if (const auto* flag = std::any_cast<bool>(&showView->second))
                    record.showView = *flag;
        }
    }
    if (const auto badge = aps.find("badge"); badge != aps.end())
        record.badge = IntValue(badge->second);
    if (const auto sound = aps.find("sound"); sound != aps.end())
        if (const auto* name = std::any_cast<std::string>(&sound->second))
            record.soundName = *name;
}
} // namespace

NotificationIntake& GetNotificationIntake()
{
    return s_Intake;
}

void ResetNotificationIntake()
{
    s_Intake = NotificationIntake();
}

void ReceiveLocalNotification(const std::any& notification)
{
    s_Intake.localNotifications.push_back(notification);
}

void ReceiveRemoteNotification(const NotificationInfo& payload)
{
    RemoteNotificationRecord record;
    for (const auto& [key, value] : payload)
    {
        if (key == "aps")
        {
            if (const auto* aps = std::any_cast<NotificationInfo>(&value))
                ReadAps(*aps, record);
            // An "aps" value that is not a dictionary is dropped here and does not turn up in the
            // user info.
            continue;
        }
        // A payload with nothing but "aps" leaves the user info unset, which differs from an empty
        // dictionary.
        if (!record.userInfo)
            record.userInfo.emplace();
        record.userInfo->emplace(key, value);
    }
    // Appending may move the stored records, so references to earlier ones must not be kept across
    // this call.
    s_Intake.remoteNotifications.push_back(std::move(record));
}

void StoreDeviceToken(const std::string& token)
{
    s_Intake.deviceToken = token;
}

void StoreRegistrationError(const std::string& description)
{
    // The stored text is never empty after this call, so an empty one means no error was recorded.
    // A stored device token is left as it is.
    s_Intake.registrationError = description.empty() ? "unknown error" : description;
}
