/*
 * Checks the credential store against a real Secret Service and against none. The first two tests
 * fill one store and read through another built afterwards, so the values seen there have passed
 * through the service and not just through one store's memory. These tests share a keyring: the
 * first needs it to hold no "token" yet, and the second leaves its items there. The third points
 * the session bus at a missing socket and expects the items to stay in memory.
 */
#include "Platform/Security/CredentialStore.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// These tests run on a private session bus with an unlocked keyring in a temporary home
// (tools/with-private-keyring.sh, the test executable's launcher).
namespace
{
constexpr CredentialDate kExpiry{std::chrono::seconds(1893456000)};
// The two escaped bytes are one UTF-8 letter outside ASCII. The hyphen ends the second escape,
// which would otherwise swallow the hex digits after it. The tail "5f0c2e" is plain ASCII, so a
// file search finds it however the letter before it was written.
constexpr const char* kToken = "token-\xc3\xa9-5f0c2e";

// The files under the folder that hold the bytes.
std::vector<std::string> FilesHolding(const std::string& folder, const std::string& bytes)
{
    std::vector<std::string> holding;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
    {
        // Folders, sockets and pipes are passed over; opening a pipe could block.
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (contents.find(bytes) != std::string::npos)
            holding.push_back(entry.path().string());
    }
    return holding;
}

// Takes the session bus away for the test's length (and back after), dropping libsecret's connection.
class WithoutASessionBus
{
public:
    WithoutASessionBus()
    {
        if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            m_Address = address;
        // libsecret keeps its service proxy between calls. Dropping it makes the next call connect
        // anew, by the address set below.
        secret_service_disconnect();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The variable is set to a dead address and not just left unset, as GLib would then look
        // for a bus at its default places and could find one.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/oxlen-no-bus", 1);
    }
    ~WithoutASessionBus()
    {
        secret_service_disconnect();
        // An empty address means there was none to save, so the variable is removed again and not
        // set to an empty text.
        if (m_Address.empty())
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            setenv("DBUS_SESSION_BUS_ADDRESS", m_Address.c_str(), 1);
    }

private:
    std::string m_Address;
};
} // namespace

TEST(CredentialStore, ItemsLiveInTheSecretServiceAndNeverInAFile)
{
    {
        CredentialStore store("");
        // Stops the test here when no service answers: the checks below would otherwise only show
        // what memory holds.
        ASSERT_FALSE(store.IsInMemoryOnly()) << store.TakeNotice();
        EXPECT_FALSE(store.Text("token").has_value());
        EXPECT_TRUE(store.SetItems({{"token", std::string(kToken)}, {"expiry", kExpiry}}));
        EXPECT_TRUE(store.SetText("other", "x"));
        EXPECT_TRUE(store.Remove("other"));
        EXPECT_EQ(store.TakeProblem(), "");
    }
    // A second store has none of the first one's memory, so its items can only come from the
    // service.
    CredentialStore reread("");
    EXPECT_EQ(reread.Text("token"), kToken);
    EXPECT_EQ(reread.Date("expiry"), kExpiry);
    // An item is read only as its own kind.
    EXPECT_FALSE(reread.Date("token").has_value());
    EXPECT_FALSE(reread.Text("expiry").has_value());
    EXPECT_FALSE(reread.Text("other").has_value());
    EXPECT_EQ(FilesHolding(std::getenv("HOME"), "5f0c2e"), std::vector<std::string>{});

    EXPECT_TRUE(reread.Remove("token"));
    // The temporary store reads the service when it is built, which shows that the removal went
    // further than the memory of "reread".
    EXPECT_FALSE(CredentialStore("").Text("token").has_value());
    // A text that is not UTF-8 is refused.
    EXPECT_FALSE(reread.SetText("a", "\xff"));
    EXPECT_NE(reread.TakeProblem().find("not UTF-8"), std::string::npos);
}

TEST(CredentialStore, AnOldFileIsMovedInOnceAndDeletedAndADamagedOneStaysAndReadsAsEmpty)
{
    TemporaryFolder folder;
    const std::string path = folder.Join("Credentials.json");
    WriteTextFile(path, SerializeCredentials({{"token", std::string(kToken)}, {"expiry", kExpiry}}));
    {
        CredentialStore store(path);
        EXPECT_EQ(store.TakeProblem(), "");
        EXPECT_EQ(store.Text("token"), kToken);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(CredentialStore("").Date("expiry"), kExpiry) << "the items are in the secret service";

    // One case for each way to be damaged: no JSON, another version, a number as text, a fraction
    // as date, a date of 2^64 - 1 that no signed 64-bit count holds, and a text with a byte UTF-8
    // never uses. The last is not a raw literal because "\xff" must become that byte.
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
    for (const char* text : damaged)
    {
        WriteTextFile(path, text);
        CredentialStore store(path);
        EXPECT_FALSE(store.Text("a").has_value()) << text;
        // In the last case "b" is sound by itself; finding it would mean the file was read in
        // part.
        EXPECT_FALSE(store.Text("b").has_value()) << text;
        EXPECT_EQ(store.Text("token"), kToken) << "what the secret service holds stays";
        // The problem is handed out once, so it is kept here for both checks. Only the last case
        // has "secret" in its values.
        const std::string problem = store.TakeProblem();
        EXPECT_NE(problem.find("is damaged"), std::string::npos) << problem;
        EXPECT_EQ(problem.find("secret"), std::string::npos) << problem;
        EXPECT_TRUE(std::filesystem::exists(path)) << "a damaged file is left as it is";
    }
}

TEST(CredentialStore, WithoutASecretServiceItemsAreKeptInMemoryWithOneWarningAndNoFile)
{
    TemporaryFolder folder;
    const std::string path = folder.Join("Credentials.json");
    WriteTextFile(path, SerializeCredentials({{"expiry", kExpiry}}));
    // Declared before the store, so that the store connects without the bus and is gone before the
    // bus comes back.
    WithoutASessionBus noBus;
    CredentialStore store(path);
    EXPECT_TRUE(store.IsInMemoryOnly());
    EXPECT_EQ(store.Date("expiry"), kExpiry) << "the old file's items are kept for this run";
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(store.SetText("token", kToken));
    EXPECT_EQ(store.Text("token"), kToken);
    // A missing service counts as a notice, not as a problem.
    EXPECT_EQ(store.TakeProblem(), "");
    const std::string warning = store.TakeNotice();
    EXPECT_NE(warning.find("the login will be asked for again next time"), std::string::npos) << warning;
    // Reading again meets the missing service a second time, which must not bring the notice back.
    store.Reload();
    EXPECT_TRUE(store.SetText("token", "again"));
    EXPECT_EQ(store.TakeNotice(), "") << "the warning is given once";
    EXPECT_EQ(FilesHolding(folder.Path(), "again"), std::vector<std::string>{});
    EXPECT_EQ(FilesHolding(std::getenv("HOME"), "5f0c2e"), std::vector<std::string>{});
}
