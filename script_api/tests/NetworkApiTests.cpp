/*
 * Checks the script-side network API: how a player value prints, compares and finds its address,
 * and which networking classes the script manager resolves. Most tests run on a fixture with no
 * extra game classes. A derived fixture adds a small networking assembly, so the per-frame
 * identity update can be resolved and counted. The address tests swap native bindings for local
 * functions that share two file-level variables, which the test must set before it makes a call.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/networking/LocalAddress.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "script_api/networking/Network.h"
#include "support/ScriptBehaviourFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// Used both for the image definition and for the script manager's assembly list; the two must
// agree for the assembly to be found.
constexpr const char* kNetworkingImageName = "OxlenEngine.Networking.dll";

// The networking assembly's class whose static per-frame method the player loop calls.
struct NetworkIdentity : ScriptingObject
{
    // Static, so the count carries over between tests in the same process; a test sets it to zero
    // before counting.
    static inline int s_Updates = 0;
    static void StaticUpdate() { ++s_Updates; }
};

void RegisterNetworkingImage(script_runtime::ImageBuilder& image)
{
    image.Class<NetworkIdentity, ScriptingObject>("OxlenEngine.Networking", "NetworkIdentity")
        .Method<&NetworkIdentity::StaticUpdate>("StaticUpdate");
}

// Empty on purpose: the base fixture takes a registration function, and these tests need no game
// classes of their own.
void RegisterNetworkGame(script_runtime::ImageBuilder&) {}

class NetworkApiTest : public ScriptBehaviourTest
{
protected:
    NetworkApiTest() : ScriptBehaviourTest(&RegisterNetworkGame) {}

    // Adds the networking assembly after the base fixture's images, and only when the flag is set.
    // The flag gets its value during construction, so this must not be needed before the
    // constructors have finished.
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        std::vector<script_runtime::ImageDefinition> images = ScriptBehaviourTest::TestImages();
        if (m_WithNetworkingImage)
            images.push_back({kNetworkingImageName, &RegisterNetworkingImage});
        return images;
    }

    bool m_WithNetworkingImage = false;
};

class NetworkIdentityUpdateTest : public NetworkApiTest
{
protected:
    // Assigned in the constructor body, after the base member's initialiser has set it to false
    // and before SetUp runs.
    NetworkIdentityUpdateTest() { m_WithNetworkingImage = true; }

    // The script manager learns of the networking assembly as a loaded one listing it does.
    void SetUp() override
    {
        NetworkApiTest::SetUp();
        ConsoleCapture quiet;
        // The name goes into the list before the manager awakes, because the awake is what makes
        // it take up the new entry; in the other order the update method would stay unresolved.
        GetMonoManager().GetAssemblyNames().push_back(EngineString(kNetworkingImageName));
        GetMonoManager().AwakeFromLoad(kAwakePlain);
    }
};

int32_t s_LocalIndex = 0;
std::vector<int32_t> s_AddressQueries;

int32_t LocalIndex()
{
    return s_LocalIndex;
}

// Builds an address whose last part is the index, so the returned text shows which player was
// asked for.
ScriptingString* AddressOf(int32_t index)
{
    s_AddressQueries.push_back(index);
    return ScriptingStringNew(("10.0.0." + std::to_string(index)).c_str());
}

ScriptingString* LocalAddress()
{
    return ScriptingStringNew("192.168.1.20");
}

TEST_F(NetworkApiTest, APlayerPrintsAndHashesAsItsIndexAndEqualsABoxedPlayerOfTheSameIndex)
{
    const api::NetworkPlayer player{7};
    EXPECT_EQ(Text(player.ToString()), "7");
    EXPECT_EQ(Text(api::NetworkPlayer{-1}.ToString()), "-1");
    EXPECT_EQ(player.GetHashCode(), 7);

    // Equality needs both the type and the index to match: a boxed plain integer 7 is not equal to
    // player 7, and null compares unequal without raising.
    const struct
    {
        ScriptingObject* other;
        bool equal;
    } cases[] = {
        {script_runtime::BoxValue(api::NetworkPlayer{7}), true},
        {script_runtime::BoxValue(api::NetworkPlayer{8}), false},
        {script_runtime::BoxValue(int32_t{7}), false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(player.Equals(c.other), c.equal);
}

TEST_F(NetworkApiTest, TheOwnIndexAnswersTheLocalAddressAndAnyOtherTheManagersAddress)
{
    // One function serves both index bindings, so the player returned by the network class and the
    // index it is compared with agree at 3. The overrides are named locals and therefore stay in
    // place until the test ends.
    BindingOverride index("OxlenEngine.NetworkPlayer::Internal_GetPlayerIndex()", &LocalIndex);
    BindingOverride player("OxlenEngine.Network::Internal_GetPlayer()", &LocalIndex);
    BindingOverride address("OxlenEngine.NetworkPlayer::Internal_GetIPAddress(System.Int32)", &AddressOf);
    BindingOverride local("OxlenEngine.NetworkPlayer::Internal_GetLocalIP()", &LocalAddress);
    s_LocalIndex = 3;
    s_AddressQueries.clear();

    const api::NetworkPlayer own = api::Network::get_player();
    EXPECT_EQ(own.index, 3);
    EXPECT_EQ(Text(own.get_ipAddress()), "192.168.1.20");
    EXPECT_EQ(Text(api::NetworkPlayer{5}.get_ipAddress()), "10.0.0.5");
    // Only index 5 reached the address binding; player 3 matched the own index and was answered by
    // the local address alone.
    EXPECT_EQ(s_AddressQueries, std::vector<int32_t>{5});
}

// Without a network manager, as without a connection: no player index and no player's address.
TEST_F(NetworkApiTest, WithoutANetworkManagerThePlayerIsMinusOneWithTheLocalAddress)
{
    // No binding is overridden here. The own index is -1, so the player holding -1 counts as the
    // own one and gets the local address, while index 4 differs and gets an empty text.
    const api::NetworkPlayer own = api::Network::get_player();
    EXPECT_EQ(own.index, -1);
    EXPECT_EQ(Text(own.get_ipAddress()), GetLocalIP());
    EXPECT_EQ(Text(api::NetworkPlayer{4}.get_ipAddress()), "");
}

TEST_F(NetworkApiTest, TheCommonClassesHoldTheHostListsRecordClassWithItsFieldsInOrder)
{
    const ScriptingClass* hostData = GetMonoManager().GetCommonClasses().hostData;
    ASSERT_NE(hostData, nullptr);
    std::vector<std::string> names;
    for (const ScriptingField* field : hostData->fields)
        names.push_back(field->name);
    // Compares the whole list, so a renamed, added, missing or reordered field fails the test.
    EXPECT_EQ(names,
              (std::vector<std::string>{"useNat", "gameType", "gameName", "connectedPlayers", "playerLimit",
                                        "ip", "port", "passwordProtected", "comment", "guid"}));
}

TEST_F(NetworkApiTest, WithoutTheNetworkingImageNoIdentityUpdateResolves)
{
    EXPECT_EQ(GetMonoManager().GetCommonClasses().networkIdentityStaticUpdate, nullptr);
}

TEST_F(NetworkIdentityUpdateTest, TheIdentitysStaticUpdateRunsOnceAPlayingFrame)
{
    // Stops the test here if the method was not resolved, since running frames would then only
    // show a count of zero.
    ASSERT_NE(GetMonoManager().GetCommonClasses().networkIdentityStaticUpdate, nullptr);
    NetworkIdentity::s_Updates = 0;
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    EXPECT_EQ(NetworkIdentity::s_Updates, 3);
}
} // namespace
