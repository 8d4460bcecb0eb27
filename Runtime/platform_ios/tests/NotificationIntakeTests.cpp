/*
 * Feeds remote notification payloads into the global intake and reads back the records, which keep
 * the order of arrival, and then the stored registration error. The intake outlives a test, so it
 * is reset at both ends.
 */
#include "Runtime/platform_ios/NotificationIntake.h"

#include <gtest/gtest.h>

TEST(NotificationIntake, RemotePayloadsFillTheRecordAndKeepOtherKeysAsUserInfo)
{
    ResetNotificationIntake();
    // A plain-text alert keeps show view on.
    ReceiveRemoteNotification({{"aps", NotificationInfo{{"alert", std::string("Hello")},
                                                        {"badge", int64_t{3}},
                                                        {"sound", std::string("chime.caf")}}}});
    // A dictionary alert carries the body and the show-view switch; other keys become user info.
    ReceiveRemoteNotification(
        {{"aps",
          NotificationInfo{{"alert", NotificationInfo{{"body", std::string("Body")}, {"show-view", false}}},
                           {"badge", std::string("7")}}},
         {"level", int64_t{12}}});
    // A payload whose aps entry has the wrong type still yields a record, filled with defaults: no
    // text, badge 0 and show view on.
    ReceiveRemoteNotification({{"aps", std::string("not a dictionary")}});

    const std::vector<RemoteNotificationRecord>& records = GetNotificationIntake().remoteNotifications;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].alertBody, "Hello");
    EXPECT_TRUE(records[0].showView);
    EXPECT_EQ(records[0].badge, 3);
    EXPECT_EQ(records[0].soundName, "chime.caf");
    // Without keys beside aps the user info is absent, not an empty dictionary.
    EXPECT_FALSE(records[0].userInfo.has_value());

    EXPECT_EQ(records[1].alertBody, "Body");
    EXPECT_FALSE(records[1].showView);
    // The badge came as the text "7" and is converted to a number.
    EXPECT_EQ(records[1].badge, 7);
    ASSERT_TRUE(records[1].userInfo.has_value());
    // The cast throws unless the value kept its exact type, so this checks more than the number.
    EXPECT_EQ(std::any_cast<int64_t>(records[1].userInfo->at("level")), 12);

    EXPECT_EQ(records[2].alertBody, "");
    EXPECT_TRUE(records[2].showView);
    EXPECT_EQ(records[2].badge, 0);

    StoreRegistrationError("");
    EXPECT_EQ(GetNotificationIntake().registrationError, "unknown error");
    StoreRegistrationError("no network");
    EXPECT_EQ(GetNotificationIntake().registrationError, "no network");
    ResetNotificationIntake();
}
