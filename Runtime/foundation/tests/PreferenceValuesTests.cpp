/*
 * Checks that boolean and string preferences travel through whatever text store sits in the
 * service slot. A fake store made of two plain functions keeps its texts in one shared map, so a
 * test can write through the setters and then inspect the raw text. The fixture empties the map
 * and installs the store before a test and uninstalls it afterwards.
 */
#include "Runtime/foundation/preferences/PreferenceTextStore.h"
#include "Runtime/foundation/preferences/PreferenceValues.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
std::map<std::string, std::string>& StoredTexts()
{
    static std::map<std::string, std::string> texts;
    return texts;
}

EngineString FakeGetString(const EngineString& key, const EngineString& defaultValue)
{
    // An unknown key hands back the caller's default, which is how "Absent" below reads as true.
    auto found = StoredTexts().find(key.c_str());
    return found == StoredTexts().end() ? defaultValue : EngineString(found->second.c_str());
}

bool FakeSetString(const EngineString& key, const EngineString& value)
{
    StoredTexts()[key.c_str()] = value.c_str();
    return true;
}

const PreferenceTextStore kFakeStore = {&FakeGetString, &FakeSetString};

class PreferenceValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StoredTexts().clear();
        ServiceSlot<const PreferenceTextStore>::Install(&kFakeStore);
    }
    void TearDown() override { ServiceSlot<const PreferenceTextStore>::Install(nullptr); }
};
} // namespace

TEST_F(PreferenceValues, YesNoValues)
{
    SetPrefBool("StatsDone", true);
    EXPECT_EQ(StoredTexts()["StatsDone"], "yes");
    EXPECT_TRUE(GetPrefBool("StatsDone", false));
    SetPrefBool("StatsDone", false);
    EXPECT_EQ(GetPrefString("StatsDone"), "no");
    EXPECT_FALSE(GetPrefBool("StatsDone", true));

    // "maybe" is neither "yes" nor "no", so the caller's default decides. Both defaults are tried
    // because one alone could pass by accident.
    SetPrefString("Answer", "maybe");
    EXPECT_TRUE(GetPrefBool("Answer", true));
    EXPECT_FALSE(GetPrefBool("Answer", false));
    EXPECT_TRUE(GetPrefBool("Absent", true));
    EXPECT_EQ(GetPrefString("Absent"), "");
}

TEST_F(PreferenceValues, WithoutAStoreReadsGiveDefaultsAndWritesWarn)
{
    // Undoes the fixture's install, leaving the slot empty for this test.
    ServiceSlot<const PreferenceTextStore>::Install(nullptr);
    ConsoleCapture console;
    SetPrefBool("StatsDone", true);
    EXPECT_TRUE(console.Contains("the preference \"StatsDone\" was not saved"));
    EXPECT_EQ(console.Texts()[0].level, kConsoleWarning);
    EXPECT_FALSE(GetPrefBool("StatsDone", false));
    EXPECT_TRUE(StoredTexts().empty());
}
