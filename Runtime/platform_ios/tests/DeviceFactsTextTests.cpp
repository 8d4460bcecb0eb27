/*
 * Compares the device text helpers with facts read straight from the running machine, and checks
 * the media authorization answers.
 */
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/SystemFacts.h"
#include "Runtime/platform_ios/DeviceFactsText.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

TEST(DeviceFactsText, SystemProcessorAndMemoryComeFromThisMachine)
{
    EXPECT_EQ(GetOperatingSystemText(), std::string(GetSystemName()) + " " + GetSystemVersion());
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(GetProcessorTypeText(), names.machine);
    EXPECT_GT(GetPhysicalMemoryMB(), 0u);
    // The division drops any partial megabyte.
    EXPECT_EQ(GetPhysicalMemoryMB(), SystemPhysicalMemoryBytes() / (1024u * 1024u));
}

// Video and audio answer 1; neighbouring values such as 3, 0 and -1 answer 2.
TEST(DeviceFactsText, MediaAuthorizationDeniesUnknownMediaTypes)
{
    struct Case
    {
        int32_t mediaType, answer;
    };
    for (const Case c :
         {Case{kMediaTypeVideo, 1}, Case{kMediaTypeAudio, 1}, Case{3, 2}, Case{0, 2}, Case{-1, 2}})
        EXPECT_EQ(GetMediaAuthorization(c.mediaType), c.answer) << c.mediaType;
}
