#include "Platform/Security/CredentialStore.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace
{
constexpr CredentialDate kExpiry{std::chrono::seconds(1893456000)};

mode_t PermissionsOf(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0;
}
} // namespace

TEST(CredentialStore, ItemsAreWrittenAtOnceForTheUserOnlyAndReadBackByTheirKind)
{
    TemporaryFolder folder;
    const std::string path = folder.Join("data/oxlen3d/Credentials.json");
    {
        CredentialStore store(path);
        EXPECT_FALSE(store.Text("token").has_value());
        EXPECT_TRUE(store.SetItems({{"token", std::string("t-\xc3\xa9-1")}, {"expiry", kExpiry}}));
        EXPECT_EQ(PermissionsOf(path), 0600u);
        EXPECT_EQ(PermissionsOf(folder.Join("data/oxlen3d")), 0700u);
        EXPECT_TRUE(store.SetText("other", "x"));
        EXPECT_TRUE(store.Remove("other"));
        EXPECT_EQ(store.TakeProblem(), "");
    }
    CredentialStore reread(path);
    EXPECT_EQ(reread.Text("token"), "t-\xc3\xa9-1");
    EXPECT_EQ(reread.Date("expiry"), kExpiry);
    // An item is read only as its own kind.
    EXPECT_FALSE(reread.Date("token").has_value());
    EXPECT_FALSE(reread.Text("expiry").has_value());
    EXPECT_FALSE(reread.Text("other").has_value());

    // A file made readable by others before is replaced by one that is not.
    chmod(path.c_str(), 0644);
    EXPECT_TRUE(reread.SetDate("expiry", kExpiry + std::chrono::seconds(1)));
    EXPECT_EQ(PermissionsOf(path), 0600u);
}

TEST(CredentialStore, ADamagedFileReadsAsEmptyWithAProblemThatQuotesNoValue)
{
    TemporaryFolder folder;
    const std::string path = folder.Join("Credentials.json");
    const char* damaged[] = {
        "not json",
        R"({"format": "OxlenCredentials", "version": 2, "items": {}})",
        R"({"format": "OxlenCredentials", "version": 1, "items": {"a": {"type": "text", "value": 5}}})",
        R"({"format": "OxlenCredentials", "version": 1, "items": {"a": {"type": "date", "value": 1.5}}})",
        R"({"format": "OxlenCredentials", "version": 1, "items": {"a": {"type": "date",
            "value": 18446744073709551615}}})",
        "{\"format\": \"OxlenCredentials\", \"version\": 1, \"items\": {\"a\": {\"type\": \"text\", "
        "\"value\": \"secret-\xff\"}, \"b\": {\"type\": \"text\", \"value\": \"secret-ok\"}}}",
    };
    CredentialStore store(path);
    for (const char* text : damaged)
    {
        // Each reads as empty, also after the store held items.
        ASSERT_TRUE(store.SetItems({{"a", std::string("secret-held")}, {"b", std::string("secret-held")}}));
        WriteTextFile(path, text);
        store.Reload();
        EXPECT_FALSE(store.Text("a").has_value()) << text;
        EXPECT_FALSE(store.Text("b").has_value()) << text;
        const std::string problem = store.TakeProblem();
        EXPECT_NE(problem.find("is damaged"), std::string::npos) << problem;
        EXPECT_EQ(problem.find("secret"), std::string::npos) << problem;
    }
    // The next change replaces the damaged file.
    EXPECT_TRUE(store.SetText("a", "fresh"));
    EXPECT_EQ(CredentialStore(path).Text("a"), "fresh");
    // A text that is not UTF-8 is refused without a write.
    EXPECT_FALSE(store.SetText("a", "\xff"));
    EXPECT_EQ(CredentialStore(path).Text("a"), "fresh");
}

TEST(CredentialStore, AFileThatCannotBeWrittenKeepsTheItemsAsTheyWere)
{
    TemporaryFolder folder;
    WriteTextFile(folder.Join("blocker"), "a file where the store's folder would be");
    CredentialStore store(folder.Join("blocker/Credentials.json"));
    EXPECT_FALSE(store.SetText("token", "secret-value"));
    EXPECT_FALSE(store.Text("token").has_value());
    const std::string problem = store.TakeProblem();
    EXPECT_NE(problem.find("cannot be written"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("secret-value"), std::string::npos) << problem;
}
