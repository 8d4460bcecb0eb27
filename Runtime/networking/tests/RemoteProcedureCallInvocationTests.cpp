// Arriving remote procedure calls run on the methods of a script behaviour, their arguments unpacked by the
// methods' parameter types.
#include "Platform/RakNet/StringCompressor.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkView.h"
#include "Runtime/networking/StatePacker.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "script_api/networking/Network.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rpc_scripts
{
using script_runtime::ScriptIterator;

inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

inline std::string Text(ScriptingString* text)
{
    return script_runtime::StringToUtf8(text);
}

// A behaviour whose methods log what arrives.
struct CallReceiver : OxlenEngine::MonoBehaviour
{
    void Everything(bool flag, int32_t count, float amount, ScriptingString* name,
                    OxlenEngine::NetworkPlayer player, OxlenEngine::NetworkViewID view,
                    OxlenEngine::Vector3 place, OxlenEngine::Quaternion turn,
                    OxlenEngine::NetworkMessageInfo info)
    {
        Log().push_back(std::string(flag ? "true" : "false") + " " + std::to_string(count) + " " +
                        std::to_string(amount) + " " + Text(name) + " player " +
                        std::to_string(player.index) + " view " + std::to_string(view.id) + "/" +
                        std::to_string(view.isSceneID) + " place " + std::to_string(place.z) + " turn " +
                        std::to_string(turn.w) + " info " + std::to_string(info.timeStamp) + " " +
                        std::to_string(info.sender.index) + " " + std::to_string(info.viewID.id));
    }
    void Arrays(ScriptingArrayOf<int32_t>* counts, ScriptingArrayOf<uint8_t>* bytes,
                ScriptingArrayOf<OxlenEngine::Vector3>* places, ScriptingArrayOf<ScriptingString*>* names)
    {
        std::string text = "counts";
        for (size_t index = 0; index < counts->length; ++index)
            text += " " + std::to_string((*counts)[index]);
        text += " bytes " + std::to_string(bytes->length) + " places " + std::to_string(places->length) +
                " " + std::to_string((*places)[1].y) + " names";
        for (size_t index = 0; index < names->length; ++index)
            text += " " + Text((*names)[index]);
        Log().push_back(text);
    }
    void Precise(double) { Log().push_back("precise"); }
    void Named(ScriptingString* name) { Log().push_back("length " + std::to_string(Text(name).size())); }
    void Fail(int32_t)
    {
        script_runtime::RaiseCoreException("System", "InvalidOperationException", "call failed");
    }
    // The stream's link to the packer while the method runs, and the stream itself for a look afterwards.
    void OnSerializeNetworkView(OxlenEngine::BitStream* stream, OxlenEngine::NetworkMessageInfo info)
    {
        Log().push_back(std::string("serialize link ") + (stream->m_Ptr != nullptr ? "set" : "unset") +
                        " view " + std::to_string(info.viewID.id) + " sender " +
                        std::to_string(info.sender.index));
        LastStream() = ScriptingGCHandleNew(stream);
    }
    void OnNetworkInstantiate(OxlenEngine::NetworkMessageInfo info)
    {
        Log().push_back("instantiated time " + std::to_string(info.timeStamp) + " sender " +
                        std::to_string(info.sender.index) + " view " + std::to_string(info.viewID.id) + "/" +
                        std::to_string(info.viewID.isSceneID));
    }
    static ScriptingGCHandle& LastStream()
    {
        static ScriptingGCHandle handle{};
        return handle;
    }
    ScriptIterator Later(int32_t step)
    {
        Log().push_back("later " + std::to_string(step));
        co_yield nullptr;
        Log().push_back("later done");
    }
};

inline void RegisterRPCTestScripts(script_runtime::ImageBuilder& image)
{
    image.Class<CallReceiver, OxlenEngine::MonoBehaviour>("Game", "CallReceiver")
        .Method<&CallReceiver::Everything>("Everything")
        .Method<&CallReceiver::Arrays>("Arrays")
        .Method<&CallReceiver::Precise>("Precise")
        .Method<&CallReceiver::Named>("Named")
        .Method<&CallReceiver::Fail>("Fail")
        .Method<&CallReceiver::Later>("Later")
        .Method<&CallReceiver::OnSerializeNetworkView>("OnSerializeNetworkView")
        .Method<&CallReceiver::OnNetworkInstantiate>("OnNetworkInstantiate");
}
} // namespace rpc_scripts

namespace
{
void WriteText(RakNet::BitStream& stream, const std::string& text)
{
    RakNet::StringCompressor::Instance()->EncodeString(text.c_str(), 0, &stream);
}

class RemoteProcedureCallInvocationTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"RPCTests.dll", &rpc_scripts::RegisterRPCTestScripts}};
    }
    void RegisterFurtherClasses() override
    {
        RegisterScriptBehaviourClasses();
        RegisterNetworkViewClass();
    }
    void SetUp() override
    {
        StartNetworking();
        ScriptApiTest::SetUp();
        rpc_scripts::Log().clear();
        MakeAwakeScriptManager({"RPCTests.dll"});
        frames.emplace();
        manager.emplace(kMemBaseObject, kCreateObjectDefault);
        manager->Reset();
        SetManagerInSlot(kNetworkManagerSlot, &*manager);

        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        MonoScript* script = Produce<MonoScript>();
        script->Init("", "CallReceiver", "Game", "RPCTests.dll", false);
        script->AwakeFromLoad(kAwakePlain);
        behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        gameObject->AddComponentInternal(behaviour);
        gameObject->Activate();

        NetworkPlayerRecord sender;
        sender.playerIndex = 3;
        sender.address.SetBinaryAddress("127.0.0.1");
        sender.address.port = 4000;
        senderAddress = sender.address;
        manager->GetPlayerRecords().push_back(sender);
    }
    void TearDown() override
    {
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
        manager.reset();
        frames.reset();
        ScriptApiTest::TearDown();
        StopNetworking();
    }

    bool Invoke(const char* method, RakNet::BitStream& stream)
    {
        return manager->InvokeRPC(*behaviour, behaviour->FindMethod(method), stream, senderAddress,
                                  NetworkViewID::Allocated(42), 2500, behaviour->GetInstanceID());
    }

    std::optional<PlayerLoopFrames> frames;
    std::optional<NetworkManager> manager;
    MonoBehaviour* behaviour = nullptr;
    RakNet::SystemAddress senderAddress;
};

TEST_F(RemoteProcedureCallInvocationTest, EveryParameterKindArrives)
{
    RakNet::BitStream stream;
    StatePacker packer(stream, false);
    bool flag = true;
    int32_t count = -7;
    float amount = 1.5f;
    int32_t player = 2;
    NetworkViewID view = NetworkViewID::Scene(9, 1);
    Vector3f place(1.0f, 2.0f, 3.25f);
    Quaternionf turn(0.0f, 0.0f, 0.0f, 1.0f);
    packer.Serialize(flag);
    packer.Serialize(count);
    packer.Serialize(amount, 0.0f);
    WriteText(stream, "pebble");
    packer.Serialize(player);
    packer.Serialize(view);
    packer.Serialize(place, 0.0f);
    packer.Serialize(turn, 0.0f);
    ASSERT_TRUE(Invoke("Everything", stream));
    EXPECT_THAT(rpc_scripts::Log(), ::testing::ElementsAre("true -7 1.500000 pebble player 2 view 9/1 place "
                                                           "3.250000 turn 1.000000 info 2.500000 3 42"));
}

TEST_F(RemoteProcedureCallInvocationTest, ArraysArriveByTheirElementType)
{
    RakNet::BitStream stream;
    StatePacker packer(stream, false);
    const int32_t counts[] = {4, 5, 6};
    int32_t length = 3;
    packer.Serialize(length);
    stream.Write(reinterpret_cast<const char*>(counts), sizeof(counts));
    length = 2;
    packer.Serialize(length);
    stream.Write("ab", 2);
    const float places[] = {0.0f, 0.0f, 0.0f, 7.0f, 8.5f, 9.0f};
    packer.Serialize(length);
    stream.Write(reinterpret_cast<const char*>(places), sizeof(places));
    packer.Serialize(length);
    WriteText(stream, "north");
    WriteText(stream, "south");
    ASSERT_TRUE(Invoke("Arrays", stream));
    EXPECT_THAT(rpc_scripts::Log(),
                ::testing::ElementsAre("counts 4 5 6 bytes 2 places 2 8.500000 names north south"));
}

TEST_F(RemoteProcedureCallInvocationTest, ArgumentsThatDoNotFitTheParametersMakeNoCall)
{
    const std::string mismatch =
        "Failed to invoke arriving RPC method because the parameters didn't match the "
        "function declaration. '";
    // A count beyond the bits left, a negative count, a parameter type no call carries, a stream that ends.
    int32_t hugeCount = 1 << 30;
    RakNet::BitStream huge;
    StatePacker(huge, false).Serialize(hugeCount);
    int32_t negativeCount = -1;
    RakNet::BitStream negative;
    StatePacker(negative, false).Serialize(negativeCount);
    RakNet::BitStream precise;
    precise.Write(uint64_t(0));
    RakNet::BitStream empty;
    const struct
    {
        const char* method;
        RakNet::BitStream* stream;
    } cases[] = {{"Arrays", &huge}, {"Arrays", &negative}, {"Precise", &precise}, {"Named", &empty}};
    for (const auto& c : cases)
    {
        ReportCapture reports;
        EXPECT_FALSE(Invoke(c.method, *c.stream)) << c.method;
        EXPECT_TRUE(reports.ExpectReports({mismatch + c.method + "' of 'CallReceiver'."}));
    }
    EXPECT_THAT(rpc_scripts::Log(), ::testing::IsEmpty());
}

TEST_F(RemoteProcedureCallInvocationTest, ALongStringArrivesCutToTheBuffer)
{
    RakNet::BitStream stream;
    WriteText(stream, std::string(5000, 'x'));
    ASSERT_TRUE(Invoke("Named", stream));
    EXPECT_THAT(rpc_scripts::Log(), ::testing::ElementsAre("length 4095"));
}

TEST_F(RemoteProcedureCallInvocationTest, AThrowIsLoggedAndAnEnumeratorRunsAsACoroutine)
{
    RakNet::BitStream failing;
    failing.Write(int32_t(1));
    {
        ConsoleCapture console;
        EXPECT_FALSE(Invoke("Fail", failing));
        EXPECT_TRUE(console.Contains("InvalidOperationException: call failed"));
    }

    RakNet::BitStream later;
    later.Write(int32_t(5));
    EXPECT_TRUE(Invoke("Later", later));
    EXPECT_THAT(rpc_scripts::Log(), ::testing::ElementsAre("later 5"));
    frames->Run();
    frames->Run();
    EXPECT_THAT(rpc_scripts::Log(), ::testing::ElementsAre("later 5", "later done"));
}
} // namespace

namespace
{
TEST_F(RemoteProcedureCallInvocationTest,
       AnObservedBehaviourSerializesItsStateOnBothSidesThroughALinkThatEnds)
{
    ASSERT_NE(GetScriptingManager().GetCommonClasses().bitStream, nullptr);
    auto* view = Produce<NetworkView>();
    view->Reset();
    behaviour->GetGameObject()->AddComponentInternal(view);
    view->SetObserved(behaviour);
    view->AwakeFromLoad(kAwakePlain);
    view->AssignViewID(NetworkViewID::Allocated(7));
    std::vector<uint8_t> state;
    RakNet::BitStream packed;
    view->PackState(packed, &state, {}, kNetworkInitialState);
    packed.ResetReadPointer();
    // The receiving side hears of the message's sender.
    NetworkMessageInfoValue arrived;
    arrived.time = 2.5;
    arrived.sender = 3;
    arrived.viewID = NetworkViewID::Allocated(7);
    view->ReceiveState(packed, arrived, kNetworkInitialState);
    EXPECT_THAT(rpc_scripts::Log(), ::testing::ElementsAre("serialize link set view 7 sender -1",
                                                           "serialize link set view 7 sender 3"));
    auto* stream = reinterpret_cast<OxlenEngine::BitStream*>(
        ScriptingGCHandleGetTarget(rpc_scripts::CallReceiver::LastStream()));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->m_Ptr, nullptr);
    ScriptingGCHandleFree(rpc_scripts::CallReceiver::LastStream());
    // An inactive game object's behaviour is not asked.
    rpc_scripts::Log().clear();
    behaviour->GetGameObject()->Deactivate(kDeactivateNormal);
    view->PackState(packed, &state, {}, kNetworkStateUpdate);
    EXPECT_THAT(rpc_scripts::Log(), ::testing::IsEmpty());
    SetManagerInSlot(kNetworkManagerSlot, &*manager);
    manager->RemoveView(*view);
}
} // namespace

namespace
{
TEST_F(RemoteProcedureCallInvocationTest,
       AnInstantiatedHierarchysBehavioursHearOfItAndAMissingScriptIsReported)
{
    // Below the behaviour's game object a child whose behaviour has no script.
    Transform& root = *behaviour->GetGameObject()->GetTransformComponent();
    auto* child = Produce<GameObject>();
    child->Reset();
    child->SetName("Gunner");
    auto* childTransform = Produce<Transform>();
    childTransform->Reset();
    child->AddComponentInternal(childTransform);
    root.AppendChildInternal(childTransform);
    childTransform->SetParentInternal(&root);
    auto* scriptless = Produce<MonoBehaviour>();
    child->AddComponentInternal(scriptless);
    child->Activate();

    ReportCapture reports;
    manager->CallOnNetworkInstantiate(root, senderAddress, 2500);
    EXPECT_THAT(rpc_scripts::Log(), ::testing::ElementsAre("instantiated time 2.500000 sender 3 view 0/0"));
    EXPECT_TRUE(reports.ExpectReports(
        {"Network instantiated object, Gunner, has a missing script component attached"}));
}
} // namespace
