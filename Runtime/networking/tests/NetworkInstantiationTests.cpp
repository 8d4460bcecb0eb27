// Instantiation over the network: a prefab with a network view on its root and on its child, cloned through
// the built-in call on a server (relayed, buffered, refused when the view IDs are not the sender's) and
// directly with payloads that do not fit the prefab.
#include "Runtime/networking/BuiltinRPCPayloads.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkView.h"
#include "Runtime/networking/tests/KitClient.h"
#include "Runtime/networking/tests/NetworkServerFixture.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
// The same four words stand in ShipPayload, which is how a payload finds the prefab in the
// server's asset map.
const GUID kShipGuid{{1, 2, 3, 4}};

// Searches the manager's list of views and returns the first match, or null when no view has the
// ID. A prefab's views are not found this way, as they are kept out of that list.
NetworkView* ViewWithID(NetworkManager& manager, const NetworkViewID& viewID)
{
    for (NetworkView* view : manager.GetAllViews())
        if (view->GetViewID() == viewID)
            return view;
    return nullptr;
}

// A server whose asset map knows one prefab, the ship, made anew for each test.
class NetworkInstantiationTest : public NetworkServerTest
{
protected:
    void RegisterClasses() override
    {
        NetworkServerTest::RegisterClasses();
        RegisterNetworkViewClass();
    }
    void SetUp() override
    {
        // The copier that gives clones their sources' data.
        StartSerialization();
        // The base must be set up before the prefab is made, because MakeShipPrefab puts the
        // server back into the manager slot and the asset map is handed to that server.
        NetworkServerTest::SetUp();
        MakeShipPrefab();
        NetworkManager::AssetToPrefab prefabs;
        prefabs[kShipGuid] = ship;
        server->SetAssetToPrefab(prefabs);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the server goes first, serialization last.
        NetworkServerTest::TearDown();
        StopSerialization();
    }

    // Gives the object its transform at component index 0 and its view at index 1. The tests rely
    // on this order when they fetch a view with GetComponentAtIndex(1) or name component 1 in a
    // payload.
    static NetworkView& AddPart(GameObject& object, const char* name, Transform* parent)
    {
        object.Reset();
        object.SetName(name);
        Transform* transform = Produce<Transform>();
        transform->Reset();
        object.AddComponentInternal(transform);
        if (parent != nullptr)
        {
            // Both ends of the link are set by hand, the parent's list of children and the child's
            // parent pointer; cloning and GetParent need them to agree.
            parent->AppendChildInternal(transform);
            transform->SetParentInternal(parent);
        }
        auto* view = Produce<NetworkView>();
        view->Reset();
        // The view observes the transform of its own object, which later shows whether a clone's
        // view points into the clone or back at the prefab.
        view->SetObserved(transform);
        object.AddComponentInternal(view);
        return *view;
    }

    // "Ship" with a view, and below it "Turret" with a view; made while no manager is in its slot, so that
    // neither view is in the manager's lists.
    void MakeShipPrefab()
    {
        // The slot stays empty just while the views are produced. With the server in it they would
        // be listed there and spoil the view counts in the tests.
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
        ship = Produce<GameObject>();
        NetworkView& hull = AddPart(*ship, "Ship", nullptr);
        NetworkView& turret = AddPart(*Produce<GameObject>(), "Turret", ship->GetTransformComponent());
        SetManagerInSlot(kNetworkManagerSlot, &*server);
        // IDs 5 and 6 are the prefab's own. A clone's view that gets no ID from the payload still
        // shows the prefab's.
        hull.AssignViewID(NetworkViewID::Allocated(5));
        // The group here and the turret's unreliable state are stored settings that clones are
        // checked to keep.
        hull.SetGroup(3);
        turret.AssignViewID(NetworkViewID::Allocated(6));
        turret.SetStateSynchronization(NetworkView::kUnreliable);
    }

    // Leaves group and componentIndex at the payload's defaults; a test that wants a single
    // component sets the index itself. Any number of view IDs is taken, so payloads that do not
    // fit the prefab can be built too.
    static NetworkInstantiatePayload ShipPayload(std::vector<NetworkViewID> viewIDs)
    {
        NetworkInstantiatePayload payload;
        payload.prefabGuid = {1, 2, 3, 4};
        payload.position = Vector3f(1.0f, 2.0f, 3.0f);
        payload.rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
        payload.viewIDs = std::move(viewIDs);
        return payload;
    }

    // Keeps the peers running for a fixed time by calling RunUntil with a condition that holds at
    // once. Useful for showing that something does not happen, where there is no event to wait
    // for.
    void RunFor(std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
            RunUntil([] { return true; });
    }

    // Set by MakeShipPrefab during SetUp, and compared with clones to tell them from the prefab.
    GameObject* ship = nullptr;
};

TEST_F(NetworkInstantiationTest, AClientsInstantiationIsClonedRelayedAndBufferedAndAForeignOneIsRefused)
{
    ASSERT_TRUE(server->StartServer(4, 0));
    // Constructed inside the fixture's optional, then reset before its peer is started.
    clientManager.emplace(kMemBaseObject, kCreateObjectDefault);
    clientManager->Reset();
    ASSERT_TRUE(StartOnLoopback(clientManager->GetPeer(), 1));
    ASSERT_EQ(clientManager->ConnectToServer("127.0.0.1", ServerPort(), ""), 0);
    ASSERT_TRUE(RunUntil([&] { return clientManager->IsClient(); }));
    // Joins after the client manager, which therefore is player 1; this second client witnesses
    // the relay and later plays the impostor.
    KitClient& other = Join();
    // The client manager is player 1: both IDs lie in its batches.
    const NetworkViewID root = NetworkViewID::Allocated(60);
    const NetworkViewID child = NetworkViewID::Allocated(61);
    // A precondition of the whole test: the server refuses view IDs that are not the sender's.
    ASSERT_TRUE(clientManager->IsMine(root) && clientManager->IsMine(child));

    RakNet::BitStream arguments;
    ASSERT_TRUE(WriteNetworkInstantiatePayload(arguments, ShipPayload({root, child})));
    const RakNet::RakNetTime sent = RakNet::GetTime();
    ASSERT_TRUE(clientManager->GetPeer().RPC(kRPCNetworkInstantiate, &arguments, RakNet::HIGH_PRIORITY,
                                             RakNet::RELIABLE_ORDERED, 0, clientManager->GetServerAddress(),
                                             false, &sent));
    // The call has reached the other client, so the server has passed it on, and its own clone can
    // now be examined.
    ASSERT_TRUE(RunUntil([&] { return other.CallsNamed(kRPCNetworkInstantiate) == 1; }));
    // Depth-first, parent first: the clone's root takes the first ID, its child the second.
    NetworkView* rootView = ViewWithID(*server, root);
    NetworkView* childView = ViewWithID(*server, child);
    ASSERT_NE(rootView, nullptr);
    ASSERT_NE(childView, nullptr);
    // Just the clone's two views are listed, because the prefab's were made while the slot was
    // empty.
    EXPECT_EQ(server->GetAllViews().size(), 2u);
    EXPECT_STREQ(rootView->GetGameObject()->GetName(), "Ship(Clone)");
    EXPECT_NE(rootView->GetGameObject(), ship);
    EXPECT_EQ(rootView->GetGameObject()->GetTransformComponent()->GetPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    // The suffix "(Clone)" goes to the root alone; the child keeps its plain name.
    EXPECT_STREQ(childView->GetGameObject()->GetName(), "Turret");
    EXPECT_EQ(childView->GetGameObject()->GetTransformComponent()->GetParent(),
              rootView->GetGameObject()->GetTransformComponent());
    // The observed reference must be carried over to the clone's own transform, not left pointing
    // at the prefab's turret.
    EXPECT_EQ(childView->GetObserved(), childView->GetGameObject()->GetTransformComponent());
    // The owner follows from the view ID: the server holds the clone, but player 1 owns it.
    EXPECT_EQ(rootView->GetOwnerAddress(), server->GetAddressFromIndex(1));
    ASSERT_EQ(server->GetRPCBuffer().size(), 1u);
    EXPECT_EQ(server->GetRPCBuffer()[0].name, kRPCNetworkInstantiate);

    // Joins after the call was made, so it can learn of it only from the server's buffer.
    KitClient& late = Join();
    ASSERT_TRUE(RunUntil([&] { return late.CallsNamed(kRPCNetworkInstantiate) == 1; }));

    // Another player speaking for player 1's IDs: refused, neither cloned nor passed on nor buffered.
    ReportCapture reports;
    other.SendToServer(
        [&](RakNet::BitStream& message)
        {
            RakNet::BitStream spoofed;
            // ID 62 comes from the same batch as 60 and 61, so it is player 1's, while the sender
            // is the other client.
            WriteNetworkInstantiatePayload(spoofed, ShipPayload({NetworkViewID::Allocated(62)}));
            RakNet::WriteRPCFrame(message, kRPCNetworkInstantiate, &spoofed, nullptr);
        });
    ASSERT_TRUE(RunUntil([&] { return !reports.Reports().empty(); }));
    // The report proves the refusal, but a wrongly relayed call would need time to arrive, so the
    // peers run on for 30 ms before the counts are checked.
    RunFor(std::chrono::milliseconds(30));
    EXPECT_TRUE(reports.ExpectReports({"carries the view ID 'AllocatedID: 62', which is not its own; it is "
                                       "refused."}));
    EXPECT_EQ(server->GetAllViews().size(), 2u);
    EXPECT_EQ(server->GetRPCBuffer().size(), 1u);
    // Still the one buffered call from joining; the refused one was not relayed.
    EXPECT_EQ(late.CallsNamed(kRPCNetworkInstantiate), 1u);
}

// One payload for the ship's asset map and what must come of it.
struct InstantiationCase
{
    const char* name;
    GUID guid;
    // Either kInstantiateWholeGameObject or an index into the root's components, where 0 is the
    // transform and 1 the view.
    uint8_t componentIndex;
    std::vector<NetworkViewID> viewIDs;
    // The reports, and whether a clone is made.
    std::vector<std::string> reports;
    // Stands apart from the reports because a wrong number of view IDs is reported and the clone
    // is made all the same.
    bool cloned;
};

TEST_F(NetworkInstantiationTest, PayloadsThatDoNotFitThePrefabAreReported)
{
    const NetworkViewID first = NetworkViewID::Allocated(70);
    const std::string mismatch =
        "Network.Instantiate received non-matching number of view id's as contained in prefab";
    // Extends a copy of the server's map, so the ship stays known beside the new entry.
    NetworkManager::AssetToPrefab prefabs = server->GetAssetToPrefab();
    const GUID vanished{{9, 9, 9, 9}};
    // The GUID is in the map, but the instance ID leads to no prefab. That differs from the
    // unknown asset, whose GUID is not in the map at all.
    prefabs[vanished].SetInstanceID(987654);
    server->SetAssetToPrefab(prefabs);
    // The prefab has two views, so one ID is too few and three are too many. The root has two
    // components, so index 2 is the first one out of bounds.
    const InstantiationCase cases[] = {
        {"one ID short", kShipGuid, kInstantiateWholeGameObject, {first}, {mismatch}, true},
        {"one ID over",
         kShipGuid,
         kInstantiateWholeGameObject,
         {first, NetworkViewID::Allocated(71), NetworkViewID::Allocated(72)},
         {mismatch},
         true},
        {"the view component", kShipGuid, 1, {first, NetworkViewID::Allocated(71)}, {}, true},
        {"an index equal to the count",
         kShipGuid,
         2,
         {},
         {"Network.Instantiate component index is out of "
          "bounds."},
         false},
        {"an unknown asset",
         GUID{{1, 2, 3, 5}},
         kInstantiateWholeGameObject,
         {},
         {"Network.Instantiate on "
          "the receiving client failed because the asset couldn't be found in the project"},
         false},
        {"an asset that is gone",
         vanished,
         kInstantiateWholeGameObject,
         {},
         {"Network.Instantiate sent "
          "component but found asset is not a prefab."},
         false},
    };
    for (const InstantiationCase& row : cases)
    {
        NetworkInstantiatePayload payload = ShipPayload(row.viewIDs);
        payload.prefabGuid = {row.guid.data[0], row.guid.data[1], row.guid.data[2], row.guid.data[3]};
        payload.componentIndex = row.componentIndex;
        // A new capture for each row, so one row's reports do not count for the next.
        ReportCapture reports;
        // Called directly, with no server started and no client, so what is tested is the handling
        // of the payload alone.
        Object* clone = server->NetworkInstantiate(payload, RakNet::SystemAddress{0, 0}, 0);
        EXPECT_EQ(clone != nullptr, row.cloned) << row.name;
        EXPECT_TRUE(reports.ExpectReports(row.reports)) << row.name;
        if (clone == nullptr)
            continue;
        // The views take the IDs in order; those beyond the last ID keep the prefab's.
        GameObject* object = row.componentIndex == kInstantiateWholeGameObject
                                 ? static_cast<GameObject*>(clone)
                                 : static_cast<Component*>(clone)->GetGameObject();
        // For a component payload the result is the cloned component, and the object is reached
        // through it. The checks are the same either way, since the whole object with its child is
        // cloned.
        const Transform& root = *object->GetTransformComponent();
        // Found by position, not by ID: clones of earlier rows carry ID 70 as well.
        auto& rootView = static_cast<NetworkView&>(object->GetComponentAtIndex(1));
        auto& childView = static_cast<NetworkView&>(root.GetChild(0).GetGameObject()->GetComponentAtIndex(1));
        EXPECT_EQ(rootView.GetViewID(), first) << row.name;
        // With one ID the child keeps 6 from the prefab. With three it takes 71, and 72 goes
        // unused.
        EXPECT_EQ(childView.GetViewID(),
                  row.viewIDs.size() >= 2 ? row.viewIDs[1] : NetworkViewID::Allocated(6))
            << row.name;
        EXPECT_EQ(root.GetPosition(), Vector3f(1.0f, 2.0f, 3.0f)) << row.name;
        // The clone's views keep their prefab's stored settings.
        EXPECT_EQ(rootView.GetGroup(), 3) << row.name;
        EXPECT_EQ(childView.GetStateSynchronization(), NetworkView::kUnreliable) << row.name;
    }
}
} // namespace
