// Network views keeping a Transform in step: a server manager with kit clients (which keep every message)
// and a client manager, stepped in turn on the loopback, on a clock the test moves.
#include "Runtime/networking/BuiltinRPCPayloads.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/NetworkView.h"
#include "Runtime/networking/StatePacker.h"
#include "Runtime/networking/tests/KitClient.h"
#include "Runtime/networking/tests/NetworkServerFixture.h"
#include "Runtime/networking/tests/NetworkTestPeers.h"
#include "Runtime/networking/tests/ViewObjects.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The time in seconds that every manager here reads. It stands still until a test moves it, so no
// periodic send falls due by itself.
double s_ViewTestNow = 0.0;

// SetClocks is given a plain function, which cannot carry a captured value; hence the variable at
// file scope.
double ViewTestNow()
{
    return s_ViewTestNow;
}

// The state messages a kit client got: identifier and view ID, in order.
std::vector<std::pair<uint8_t, NetworkViewID>> StateMessages(const KitClient& client)
{
    std::vector<std::pair<uint8_t, NetworkViewID>> found;
    for (const auto& message : client.messages)
    {
        RakNet::BitStream stream(message.data(), message.size());
        StateMessageHeader header;
        // A kit client keeps messages of other kinds too. Those fail to read as a state header and
        // are skipped.
        if (ReadStateMessageHeader(stream, header))
            found.emplace_back(header.identifier, header.viewID);
    }
    return found;
}

// Builds the same pair that StateMessages returns, so an expected list reads as a sequence of
// messages.
std::pair<uint8_t, NetworkViewID> Initial(const NetworkViewID& viewID)
{
    return {kNetworkInitialState, viewID};
}

std::pair<uint8_t, NetworkViewID> Update(const NetworkViewID& viewID)
{
    return {kNetworkStateUpdate, viewID};
}

// Adds a hand-moved clock and an optional client manager to the server fixture. Both managers live
// in one process and share one manager slot, so the slot must name the right one whenever a view
// joins or leaves.
class NetworkViewStateTest : public NetworkServerTest
{
protected:
    void RegisterClasses() override
    {
        NetworkServerTest::RegisterClasses();
        RegisterNetworkViewClass();
    }

    void SetUp() override
    {
        NetworkServerTest::SetUp();
        // The variable outlives a test, so each one starts it again from zero.
        s_ViewTestNow = 0.0;
        server->SetClocks(&ViewTestNow, &ViewTestNow);
        // Ten sends a second make an interval of 0.1 seconds; NextSend moves the clock by 0.2 and
        // so always passes it.
        server->SetSendRate(10.0f);
    }

    void TearDown() override
    {
        // Views leave the manager they joined.
        for (NetworkView* view : clientViews)
        {
            // The slot decides which manager a view deals with, so it names the client manager
            // while its views leave. The list has entries only if a test made views for that
            // manager, so the optional is filled here.
            SetManagerInSlot(kNetworkManagerSlot, &*clientManager);
            clientManager->RemoveView(*view);
        }
        clientViews.clear();
        // Comes last, since the loop above still needs the client manager and its views.
        NetworkServerTest::TearDown();
    }

    // Steps everything for a while, for checks that something does not arrive.
    void RunFor(std::chrono::milliseconds duration)
    {
        // Measured in real time, not on the test's clock: packets need real time to cross the
        // loopback, and the test's clock must stay put so that no new send falls due.
        const auto end = std::chrono::steady_clock::now() + duration;
        // A condition that already holds makes each RunUntil one short pass.
        while (std::chrono::steady_clock::now() < end)
            RunUntil([] { return true; });
    }

    // The next send of every manager: the clock moves past the send interval.
    void NextSend() { s_ViewTestNow += 0.2; }

    // Needs a started server, whose port it asks for. An ASSERT that fails in here leaves only
    // this function, which is why the tests check HasFatalFailure after calling it.
    void StartClientManager()
    {
        clientManager.emplace(kMemBaseObject, kCreateObjectDefault);
        clientManager->Reset();
        // The same clock as the server's, so one NextSend makes a send due on both sides.
        clientManager->SetClocks(&ViewTestNow, &ViewTestNow);
        clientManager->SetSendRate(10.0f);
        ASSERT_TRUE(StartOnLoopback(clientManager->GetPeer(), 1));
        // Zero means only that the attempt has begun. The connection is made while RunUntil steps
        // both ends, and IsClient tells when it stands.
        ASSERT_EQ(clientManager->ConnectToServer("127.0.0.1", ServerPort(), ""), 0);
        ASSERT_TRUE(RunUntil([&] { return clientManager->IsClient(); }));
    }

    // A game object with a transform and a view observing it, in the manager's lists, with the ID.
    NetworkView& MakeView(NetworkManager& owner, const NetworkViewID& viewID, int32_t mode)
    {
        // A new view joins the manager found in the slot, so the owner is put there while the view
        // is made and the server is put back afterwards. Without the first step, a client's view
        // would land in the server's lists.
        SetManagerInSlot(kNetworkManagerSlot, &owner);
        NetworkView* view = &MakeViewObject(viewID, mode, ViewObserves::Transform);
        // Only the client manager's views are noted for TearDown to remove; the server's are left
        // to the base fixture.
        if (&owner != &*server)
            clientViews.push_back(view);
        SetManagerInSlot(kNetworkManagerSlot, &*server);
        return *view;
    }

    // The cast holds only while the view observes the transform that MakeView gave it, not after
    // SetObserved has put something else there.
    static Transform& TransformOf(NetworkView& view) { return static_cast<Transform&>(*view.GetObserved()); }

    // Views made for the client manager. The list does not own them.
    std::vector<NetworkView*> clientViews;
};

TEST_F(NetworkViewStateTest, AJoinerGetsOneInitialStatePerViewInScopeThenUpdatesAsTheModeSays)
{
    ASSERT_TRUE(server->StartServer(4, 0));
    const NetworkViewID delta = NetworkViewID::Scene(1, 0);
    const NetworkViewID unreliable = NetworkViewID::Scene(2, 0);
    const NetworkViewID outOfScope = NetworkViewID::Scene(3, 0);
    NetworkView& deltaView = MakeView(*server, delta, NetworkView::kReliableDeltaCompressed);
    MakeView(*server, unreliable, NetworkView::kUnreliable);
    NetworkView& hidden = MakeView(*server, outOfScope, NetworkView::kReliableDeltaCompressed);
    // The first player's arrival makes the server send at once; the joiner (index 1) comes before the next
    // send and is taken out of one view's scope.
    KitClient& first = Join();
    // The first player has all three views in scope and so gets three initial states. Waiting for
    // them ensures that this send is over before the second player arrives.
    ASSERT_TRUE(RunUntil([&] { return StateMessages(first).size() == 3; }));
    KitClient& joiner = Join();
    // Must come between the joining and NextSend: the clock stands still until then, so the joiner
    // has not yet been sent the hidden view's state.
    hidden.SetScope(1, false);
    NextSend();
    ASSERT_TRUE(RunUntil([&] { return StateMessages(joiner).size() == 2; }));
    // Two messages are already there; the pause gives a wrong third one, from the hidden view,
    // time to show up.
    RunFor(std::chrono::milliseconds(30));
    EXPECT_THAT(StateMessages(joiner), ElementsAre(Initial(delta), Initial(unreliable)));

    // Nothing changed: the delta view sends nothing, the unreliable one its state.
    joiner.messages.clear();
    NextSend();
    // Waits for the first message, then a little longer, so that a needless update from the delta
    // view would be caught as well.
    ASSERT_TRUE(RunUntil([&] { return !StateMessages(joiner).empty(); }));
    RunFor(std::chrono::milliseconds(30));
    // An update and not an initial state, since the joiner has had its initial states already.
    EXPECT_THAT(StateMessages(joiner), ElementsAre(Update(unreliable)));

    joiner.messages.clear();
    TransformOf(deltaView).SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    NextSend();
    ASSERT_TRUE(RunUntil([&] { return StateMessages(joiner).size() == 2; }));
    // The moved transform gives the delta view something to send again, and the hidden view is
    // still absent.
    EXPECT_THAT(StateMessages(joiner), ElementsAre(Update(delta), Update(unreliable)));
}

TEST_F(NetworkViewStateTest, AClientsOwnViewReachesTheServerAndTheOthersButNeverComesBack)
{
    ASSERT_TRUE(server->StartServer(4, 0));
    // Connects before the kit client does, which makes the client manager player 1.
    StartClientManager();
    ASSERT_FALSE(HasFatalFailure());
    KitClient& other = Join();
    // The client manager is player 1: the ID lies in its batch.
    const NetworkViewID owned = NetworkViewID::Allocated(60);
    // Guards the choice of 60: if the number fell outside this client's batch, the ownership
    // checks below would mean nothing.
    ASSERT_TRUE(clientManager->IsMine(owned));
    // The same ID on both sides makes these two views partners: state packed from one is applied
    // to the other.
    NetworkView& onClient = MakeView(*clientManager, owned, NetworkView::kReliableDeltaCompressed);
    NetworkView& onServer = MakeView(*server, owned, NetworkView::kReliableDeltaCompressed);
    // Each side names the same owner in its own way, the client by its local address and the
    // server by the address it keeps for player 1.
    EXPECT_EQ(onClient.GetOwnerAddress(), clientManager->GetLocalAddress());
    EXPECT_EQ(onServer.GetOwnerAddress(), server->GetAddressFromIndex(1));

    TransformOf(onClient).SetLocalPosition(Vector3f(4.0f, 5.0f, 6.0f));
    NextSend();
    ASSERT_TRUE(
        RunUntil([&] { return TransformOf(onServer).GetLocalPosition() == Vector3f(4.0f, 5.0f, 6.0f); }));
    // The server passes it on to the other player, not back to the owner (who would report it).
    ReportCapture reports;
    // The server now holds the new position, and a further send interval lets it pass that on.
    NextSend();
    ASSERT_TRUE(RunUntil([&] { return !StateMessages(other).empty(); }));
    RunFor(std::chrono::milliseconds(30));
    EXPECT_EQ(StateMessages(other).front(), Initial(owned));
    EXPECT_TRUE(reports.ExpectNoReports());
    // State coming back from the server would have set this flag or caused a report; the owner
    // sees neither.
    EXPECT_FALSE(onClient.IsInitialStateReceived());
}

TEST_F(NetworkViewStateTest, AClientManagerAppliesTheServersStateAndRefusesStateFromAnyoneElse)
{
    ASSERT_TRUE(server->StartServer(4, 0));
    StartClientManager();
    ASSERT_FALSE(HasFatalFailure());
    const NetworkViewID viewID = NetworkViewID::Scene(1, 0);
    NetworkView& onServer = MakeView(*server, viewID, NetworkView::kReliableDeltaCompressed);
    NetworkView& onClient = MakeView(*clientManager, viewID, NetworkView::kReliableDeltaCompressed);
    TransformOf(onServer).SetLocalPosition(Vector3f(7.0f, 8.0f, 9.0f));
    TransformOf(onServer).SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    NextSend();
    // The flag turns true once an initial state has been received, so the position and scale can
    // be compared right after it.
    ASSERT_TRUE(RunUntil([&] { return onClient.IsInitialStateReceived(); }));
    EXPECT_EQ(TransformOf(onClient).GetLocalPosition(), Vector3f(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(TransformOf(onClient).GetLocalScale(), Vector3f(2.0f, 2.0f, 2.0f));
    // Only X changes, from 7 to 1; Y and Z must still read 8 and 9 after the delta is applied.
    TransformOf(onServer).SetLocalPosition(Vector3f(1.0f, 8.0f, 9.0f));
    NextSend();
    ASSERT_TRUE(
        RunUntil([&] { return TransformOf(onClient).GetLocalPosition() == Vector3f(1.0f, 8.0f, 9.0f); }));

    // A kit client of the server is not a player of the client manager: its state is refused there. On the
    // server, a state for the server's own view from a client is refused too.
    KitClient& spoofer = Join();
    // Created after the joining, so that only reports from the refused message are captured.
    ReportCapture reports;
    StateMessageHeader header;
    header.identifier = kNetworkInitialState;
    header.viewID = viewID;
    // The message is written by hand, header first and then a position, because a kit client has
    // no views to pack. Its (-1, -1, -1) differs from the current (1, 8, 9), so a state applied by
    // mistake would show in the last check.
    spoofer.SendToServer(
        [&](RakNet::BitStream& message)
        {
            WriteStateMessageHeader(message, header);
            Vector3f position(-1.0f, -1.0f, -1.0f);
            StatePacker packer(message, nullptr, nullptr, 0, false);
            packer.Serialize(position, 0.0f);
        });
    ASSERT_TRUE(RunUntil([&] { return !reports.Reports().empty(); }));
    EXPECT_TRUE(reports.ExpectReports({"which does not own the view, was ignored."}));
    EXPECT_EQ(TransformOf(onServer).GetLocalPosition(), Vector3f(1.0f, 8.0f, 9.0f));
}

TEST_F(NetworkViewStateTest, AnUpdateBeforeAnyInitialStateAndObservedKindsThatCannotTravelAreReported)
{
    NetworkView& view = MakeView(*server, NetworkViewID::Scene(1, 0), NetworkView::kReliableDeltaCompressed);
    // No content is needed, as an update without an earlier initial state is ignored.
    RakNet::BitStream empty;
    ReportCapture reports;
    NetworkMessageInfoValue info;
    view.ReceiveState(empty, info, kNetworkStateUpdate);
    EXPECT_TRUE(
        reports.ExpectReports({"Received state update for view ID SceneID: 1 Level Prefix: 0 but no initial "
                               "state has ever been sent. Ignoring message.\n"}));
    EXPECT_FALSE(view.IsInitialStateReceived());

    // Observing the listener, a component of no kind that travels.
    GameObject& object = *view.GetGameObject();
    auto* listener = Produce<NetworkMessageListener>();
    object.AddComponentInternal(listener);
    view.SetObserved(listener);
    std::vector<uint8_t> state;
    RakNet::BitStream packed;
    EXPECT_FALSE(view.PackState(packed, &state, {}, kNetworkStateUpdate));
    RakNet::BitStream stream;
    // Sent as an initial state, so the rule about early updates does not stop it before the
    // observed component is looked at.
    view.ReceiveState(stream, info, kNetworkInitialState);
    view.SetObserved(nullptr);
    // With nothing observed, packing fails without a report of its own: the four calls from the
    // listener on account for three expected texts.
    EXPECT_FALSE(view.PackState(packed, &state, {}, kNetworkStateUpdate));
    view.ReceiveState(stream, info, kNetworkInitialState);
    EXPECT_TRUE(reports.ExpectReports(
        {"Network View synchronization of  NetworkMessageListener is not supported. Pack the state manually "
         "from "
         "a script.",
         "Network View synchronization error. Received packet but the observed class is not supported as a "
         "synchronization type",
         "Receiving state for an object whose network view exists but the observed object no longer "
         "exists"}));
}

TEST_F(NetworkViewStateTest, ScopesGrowForNewIndicesAndADisconnectionForgetsWhoHadTheState)
{
    server->SetDebugLevel(1);
    NetworkView& view = MakeView(*server, NetworkViewID::Scene(1, 0), NetworkView::kReliableDeltaCompressed);
    ReportCapture reports;
    // Merely asking about an unknown index creates it, in scope, and reports it as new.
    EXPECT_TRUE(view.IsInScope(2));
    view.SetScope(2, false);
    // The list grows to reach index 5, and the indices skipped on the way start out of scope. So
    // index 4 reads false below although nobody set it, and it gets no report.
    view.SetScope(5, false);
    EXPECT_FALSE(view.IsInScope(2));
    EXPECT_FALSE(view.IsInScope(4));
    EXPECT_TRUE(
        reports.ExpectReports({"New scope index 2 is now in scope for SceneID: 1 Level Prefix: 0",
                               "Scope index 2 is now out of scope for SceneID: 1 Level Prefix: 0",
                               "New scope index 5 is now out of scope for SceneID: 1 Level Prefix: 0"}));
    view.SetInitialStateSent(1, true);
    EXPECT_TRUE(view.IsInitialStateSent(1));
    server->Disconnect(0, true);
    // The next player may get the same index and needs a whole initial state, so the record of who
    // had one cannot outlive the connection.
    EXPECT_FALSE(view.IsInitialStateSent(1));
    EXPECT_EQ(view.GetOwnerAddress(), (RakNet::SystemAddress{0, 0}));
    EXPECT_THAT(server->GetSyncedViews(), ElementsAre(&view));
    // Takes the view off the list of views to send but not out of the manager, so FindView still
    // finds it.
    view.SetStateSynchronization(NetworkView::kSynchronizationOff);
    EXPECT_THAT(server->GetSyncedViews(), IsEmpty());
    EXPECT_EQ(server->FindView(NetworkViewID::Scene(1, 0)), &view);
    // An unknown ID yields null together with the report expected below.
    EXPECT_EQ(server->FindView(NetworkViewID::Scene(9, 0)), nullptr);
    EXPECT_TRUE(reports.ExpectReports(
        {"View ID SceneID: 9 Level Prefix: 0 not found during lookup. Strange behaviour may occur"}));
}
} // namespace

namespace
{
// The same payload serves a real peer's RPC and a frame written by hand.
RakNet::BitStream DestroyArguments(const NetworkViewID& viewID)
{
    RakNet::BitStream arguments;
    WriteNetworkDestroyPayload(arguments, viewID);
    return arguments;
}

TEST_F(NetworkViewStateTest, ADestructionFromTheOwnerIsAppliedAndPassedOnAndOneFromAnyoneElseIsRefused)
{
    ASSERT_TRUE(server->StartServer(4, 0));
    StartClientManager();
    ASSERT_FALSE(HasFatalFailure());
    KitClient& other = Join();
    const NetworkViewID owned = NetworkViewID::Allocated(60);
    MakeView(*clientManager, owned, NetworkView::kReliableDeltaCompressed);
    MakeView(*server, owned, NetworkView::kReliableDeltaCompressed);
    MakeView(*server, NetworkViewID::Scene(1, 0), NetworkView::kReliableDeltaCompressed);
    // Calls through the client's peer and not through its manager, so the client's own view is
    // left alone and the call can name any ID. An ASSERT that fails in here ends only the lambda.
    const auto destroyFromClient = [&](const NetworkViewID& viewID)
    {
        const RakNet::BitStream arguments = DestroyArguments(viewID);
        ASSERT_TRUE(clientManager->GetPeer().RPC(kRPCNetworkDestroy, &arguments, RakNet::HIGH_PRIORITY,
                                                 RakNet::RELIABLE_ORDERED, 0,
                                                 clientManager->GetServerAddress(), false, nullptr));
    };

    ReportCapture reports;
    // This player neither owns the scene view nor is the server, so its call must leave both
    // server views standing.
    other.SendToServer(
        [&](RakNet::BitStream& message)
        {
            const RakNet::BitStream arguments = DestroyArguments(NetworkViewID::Scene(1, 0));
            RakNet::WriteRPCFrame(message, kRPCNetworkDestroy, &arguments, nullptr);
        });
    ASSERT_TRUE(RunUntil([&] { return !reports.Reports().empty(); }));
    EXPECT_TRUE(reports.ExpectReports({"which neither owns the view nor is the server, was refused."}));
    EXPECT_EQ(server->GetAllViews().size(), 2u);

    destroyFromClient(owned);
    // The call reaches the other player by way of the server, so its arrival shows that the server
    // has dealt with it.
    ASSERT_TRUE(RunUntil([&] { return other.CallsNamed(kRPCNetworkDestroy) == 1; }));
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(server->GetAllViews().size(), 1u);
    EXPECT_EQ(server->GetAllViews()[0]->GetViewID(), NetworkViewID::Scene(1, 0));

    // A view the server does not know, of the sender's own batch: reported, and passed on in group 0.
    destroyFromClient(NetworkViewID::Allocated(61));
    ASSERT_TRUE(RunUntil([&] { return other.CallsNamed(kRPCNetworkDestroy) == 2; }));
    EXPECT_TRUE(reports.ExpectReports(
        {"View ID AllocatedID: 61 not found during lookup. Strange behaviour may occur",
         "Couldn't perform remote Network.Destroy because the network view 'AllocatedID: 61' could not be "
         "located."}));
}
} // namespace
