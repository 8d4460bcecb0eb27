/*
 * Checks which loaded objects an unused-asset collection removes, which references a scan follows,
 * and how queued unload operations take turns with other preload work. Small component and asset
 * classes carry serialized references, which their Transfer methods expose to the scans. The
 * fixture registers these classes on top of the base fixture's own and runs a collection under a
 * console capture. Tests keep instance IDs of objects they expect to lose, because a pointer to a
 * collected object can't be used afterwards, while its ID can still be looked up.
 */
#include "Runtime/objects/deletion/BatchDelete.h"
#include "Runtime/objects/deletion/ScriptLivenessService.h"
#include "Runtime/objects/deletion/UnloadUnusedAssets.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/collection/ReachableObjectCollection.h"
#include "Runtime/serialization/collection/UnusedAssetReferenceScanner.h"
#include "Runtime/serialization/loading/PreloadQueue.h"
#include "Runtime/serialization/loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/PersistentManagerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <vector>

namespace
{
// A scene component holding one asset.
class HoldingComponent : public Component
{
    OXLEN_CLASS_WITH_ID(HoldingComponent, Component, 308, false)

public:
    HoldingComponent(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    PPtr<Object> m_Held;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Held, "m_Held");
    }
};

// An asset with a followed reference (meta flag 0x40) and a plain one.
class LinkedAsset : public NamedObject
{
    OXLEN_CLASS_WITH_ID(LinkedAsset, NamedObject, 311, false)

public:
    LinkedAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    PPtr<Object> m_Next;
    PPtr<Object> m_Plain;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        // The flag sets this reference apart from the next one: CollectReferencedInstanceIDs goes
        // on through m_Next and leaves m_Plain out, though both have the same type.
        transfer.Transfer(m_Next, "m_Next", IDCollectorFunctor::kFollowedReference);
        transfer.Transfer(m_Plain, "m_Plain");
    }
};

// Stands in for the script behaviour class (114) of the script runtime, with one serialized reference.
class StandInBehaviour : public Component
{
    // Takes the script behaviour's own class ID instead of a test ID such as 308, so that the
    // scanner treats this component as a script behaviour.
    OXLEN_CLASS_WITH_ID(StandInBehaviour, Component, ClassID::MonoBehaviour, false)

public:
    StandInBehaviour(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    PPtr<Object> m_Held;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Held, "m_Held");
    }
};

// Reports a fixed ID for a behaviour, as the script runtime reports what its script instance holds.
class FakeScriptLiveness : public ScriptLivenessService
{
public:
    int32_t reportedID = 0;
    void BeginLivenessWalk(ReachableCallback, void*) override {}
    void FinishLivenessWalk() override {}
    void RunDestructionCallbacks(Object&) override {}
    // Ignores the object it is given. An ID that differs from the behaviour's m_Held therefore
    // shows that the answer came from this service and not from the serialized fields.
    void ReportBehaviourReferences(Object&, ReachableCallback reachable, void* context) override
    {
        reachable(reportedID, context);
    }
};

// The context must point to a std::vector<int32_t>. Order and duplicates are kept, so a test can
// compare the exact sequence of visits.
void RecordReachable(int32_t instanceID, void* visited)
{
    static_cast<std::vector<int32_t>*>(visited)->push_back(instanceID);
}

class UnusedAssetCollectionTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterObjectModelTransfer<HoldingComponent>();
        RegisterObjectModelTransfer<LinkedAsset>();
        RegisterObjectModelTransfer<StandInBehaviour>();
    }
    void TearDown() override
    {
        // The queue goes first, while what the base fixture set up still exists.
        DestroyPreloadQueue();
        PersistentManagerTest::TearDown();
    }
    void RegisterFixtureClasses() override
    {
        PersistentManagerTest::RegisterFixtureClasses();
        RegisterClassOf<HoldingComponent>();
        RegisterClassOf<LinkedAsset>();
        RegisterClassOf<StandInBehaviour>();
    }

    // Collects; answers the first console line.
    static std::string Collect()
    {
        // The capture lasts for this one collection. With no output the result is an empty string,
        // so a comparison fails instead of reading past the end of the list.
        ConsoleCapture console;
        CollectUnusedAssets(true);
        return console.Texts().empty() ? std::string() : console.Texts()[0].text;
    }

    // Looks the object up by ID, so it can be asked about an object that is already deleted.
    static bool IsLoaded(int32_t instanceID) { return Registered(instanceID) != nullptr; }

    LinkedAsset* NewLinked(const char* name)
    {
        auto* asset = static_cast<LinkedAsset*>(
            ProduceObject(LinkedAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->SetName(name);
        return asset;
    }

    // A game object with its transform and, optionally, a holding component.
    GameObject* NewGameObject(HoldingComponent** holder = nullptr)
    {
        auto* gameObject = Produce<GameObject>();
        auto* transform = Produce<Transform>();
        transform->Reset();
        // The prefab test relies on the transform being component 0 when it writes the pair to a
        // file.
        gameObject->AddComponentInternal(transform);
        if (holder != nullptr)
        {
            *holder = Produce<HoldingComponent>();
            gameObject->AddComponentInternal(*holder);
        }
        return gameObject;
    }
};

TEST_F(UnusedAssetCollectionTest, UnreferencedAssetsGoUnlessPinnedAndWhatAScenePartHoldsStays)
{
    HoldingComponent* holder = nullptr;
    GameObject* scene = NewGameObject(&holder);
    CountingAsset* texture = NewAsset("texture");
    CountingAsset* material = NewAsset("material", texture);
    // Completes the chain scene, holder, material, texture. The texture is held only through the
    // material, so keeping it needs more than one step from the scene.
    holder->m_Held.SetInstanceID(material->GetInstanceID());
    const int32_t orphan = NewAsset("orphan")->GetInstanceID();
    CountingAsset* pinned = NewAsset("pinned");
    // Nothing references this asset, just like the orphan; the hide flag is the one thing that
    // keeps it.
    pinned->SetHideFlags(0x20);

    // Counted once all objects exist. With 12 registered, the first collection removes the orphan
    // and reports 11; the second removes 0 and reports 11 again.
    const size_t before = GetInstanceIDMap().size();
    EXPECT_EQ(Collect(), "\nUnloading 1 unused Assets to reduce memory usage. Loaded Objects now: " +
                             std::to_string(before - 1) + ".\n");
    EXPECT_FALSE(IsLoaded(orphan));
    for (Object* kept :
         {static_cast<Object*>(scene), static_cast<Object*>(holder), static_cast<Object*>(texture),
          static_cast<Object*>(material), static_cast<Object*>(pinned)})
        EXPECT_TRUE(IsLoaded(kept->GetInstanceID())) << kept->GetClassName();

    // Nothing unused: 0 and the unchanged count.
    EXPECT_EQ(Collect(), "\nUnloading 0 unused Assets to reduce memory usage. Loaded Objects now: " +
                             std::to_string(before - 1) + ".\n");
}

TEST_F(UnusedAssetCollectionTest, AnUnreferencedPersistentPrefabGoesWithItsComponents)
{
    GameObject* prefab = NewGameObject();
    // Path ID 1 is the game object and 2 its transform; the lookups after loading use the same
    // numbers.
    Write("prefabs", {{1, prefab}, {2, &prefab->GetComponentAtIndex(0)}});
    RestartManager();
    ASSERT_FALSE(Manager().LoadFileObjects(Path("prefabs").c_str(), nullptr, nullptr, -1, false, nullptr));
    {
        ScopedMutexLock lock(Manager().GetManagerLock());
        // The loaded objects are integrated here, under the manager's lock, before the test looks
        // them up as registered.
        Manager().IntegrateAllPending();
    }
    const int32_t loadedGameObject = Manager().InstanceIDForPathAndPathID(Path("prefabs").c_str(), 1);
    const int32_t loadedTransform = Manager().InstanceIDForPathAndPathID(Path("prefabs").c_str(), 2);
    ASSERT_TRUE(IsLoaded(loadedGameObject));
    // Persistence is what separates the loaded copy from the game object it was written from.
    // Neither is referenced, yet the copy goes and the original stays.
    ASSERT_TRUE(Registered(loadedGameObject)->IsPersistent());

    Collect();
    EXPECT_FALSE(IsLoaded(loadedGameObject));
    EXPECT_FALSE(IsLoaded(loadedTransform));
    EXPECT_TRUE(IsLoaded(prefab->GetInstanceID())) << "the scene's game object stays";
    // Unloaded, not destroyed: the file gives it again.
    EXPECT_TRUE(Manager().CanLoadInstanceID(loadedGameObject));
}

TEST_F(UnusedAssetCollectionTest, ReachableObjectsFollowOnlyMarkedReferencesAndEndOnCycles)
{
    LinkedAsset* first = NewLinked("first");
    LinkedAsset* second = NewLinked("second");
    LinkedAsset* third = NewLinked("third");
    LinkedAsset* plain = NewLinked("plain");
    // first and second point at each other, which makes the cycle. second also reaches plain, but
    // through the unmarked reference, so plain stays out, and with it third, to which only plain
    // leads.
    first->m_Next.SetInstanceID(second->GetInstanceID());
    second->m_Next.SetInstanceID(first->GetInstanceID());
    second->m_Plain.SetInstanceID(plain->GetInstanceID());
    plain->m_Next.SetInstanceID(third->GetInstanceID());
    third->m_Next.SetInstanceID(123456); // no object

    std::set<int32_t> collected;
    // The starting object is part of the result, so the set holds two IDs and not just second's.
    CollectReferencedInstanceIDs(first, collected);
    EXPECT_EQ(collected, (std::set<int32_t>{first->GetInstanceID(), second->GetInstanceID()}));

    std::set<int32_t> none;
    CollectReferencedInstanceIDs(nullptr, none);
    IDCollectorFunctor functor(none);
    // ID 0 stands for no object: it comes back unchanged and isn't recorded, even with the
    // followed flag.
    EXPECT_EQ(functor.GenerateInstanceID(0, IDCollectorFunctor::kFollowedReference), 0);
    EXPECT_TRUE(none.empty());

    // A long chain needs no nesting.
    LinkedAsset* head = NewLinked("head");
    LinkedAsset* tail = head;
    // The head and 20000 links make 20001 IDs. A walk that called itself for each link would be
    // 20000 calls deep at the end of this chain.
    for (int32_t i = 0; i < 20000; ++i)
    {
        LinkedAsset* next = NewLinked("link");
        tail->m_Next.SetInstanceID(next->GetInstanceID());
        tail = next;
    }
    std::set<int32_t> chain;
    CollectReferencedInstanceIDs(head, chain);
    EXPECT_EQ(chain.size(), 20001u);
}

TEST_F(UnusedAssetCollectionTest, AScriptBehaviourIsScannedByTheScriptRuntimeWhenOneExists)
{
    GameObject* gameObject = NewGameObject();
    auto* behaviour = Produce<StandInBehaviour>();
    gameObject->AddComponentInternal(behaviour);
    const int32_t held = NewAsset("held")->GetInstanceID();
    behaviour->m_Held.SetInstanceID(held);
    UnusedAssetReferenceScanner scanner;

    // Without the script runtime the serialized fields are visited.
    std::vector<int32_t> visited;
    scanner.VisitReferences(*behaviour, &RecordReachable, &visited);
    // Only membership is checked, since Super::Transfer may visit references of its own.
    EXPECT_NE(std::find(visited.begin(), visited.end(), held), visited.end());

    // With it, the runtime reports for the behaviour; a persistent one also marks its game object.
    FakeScriptLiveness liveness;
    liveness.reportedID = 4242;
    // Installed for the rest of the test. liveness is declared earlier and so outlives this
    // registration.
    ScopedService<ScriptLivenessService> installed(&liveness);
    visited.clear();
    scanner.VisitReferences(*behaviour, &RecordReachable, &visited);
    // The exact match also shows that held is no longer visited: the service's report replaces the
    // serialized fields.
    EXPECT_EQ(visited, std::vector<int32_t>{4242});
    behaviour->SetIsPersistent(true);
    visited.clear();
    scanner.VisitReferences(*behaviour, &RecordReachable, &visited);
    // The order counts: the game object comes before what the service reports.
    EXPECT_EQ(visited, (std::vector<int32_t>{gameObject->GetInstanceID(), 4242}));
    // No file backs this behaviour, so the flag is put back before the fixture cleans up.
    behaviour->SetIsPersistent(false);
}

TEST_F(UnusedAssetCollectionTest, UnloadOperationsWaitTheirTurnAndCollectInOrder)
{
    PreloadQueue& queue = GetPreloadQueue();
    const int32_t orphan = NewAsset("orphan")->GetInstanceID();

    // Creating an operation also queues it; there is no separate Enqueue call, unlike for the
    // scene operation further down.
    UnloadUnusedAssetsOperation* first = CreateUnloadUnusedAssetsOperation(true);
    UnloadUnusedAssetsOperation* second = CreateUnloadUnusedAssetsOperation(true);
    // One reference is the caller's, given back by Release at the end; the other keeps the
    // operation alive while it is queued.
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_FALSE(first->LetsThreadContinue());
    ConsoleCapture console;
    // Completion needs IntegrateFrame from this thread, and the sleep gives the preload thread
    // time to run. Progress has no steps between: 0 until done, then 1.
    while (!first->IsDone())
    {
        EXPECT_EQ(first->GetProgress(), 0.0f);
        queue.IntegrateFrame();
        Thread::Sleep(0.001);
    }
    EXPECT_EQ(first->GetProgress(), 1.0f);
    EXPECT_FALSE(IsLoaded(orphan));
    queue.CompleteAll();
    EXPECT_TRUE(second->IsDone());
    // Each operation closed the unused files, then collected: the lines come in that order, twice.
    std::vector<std::string> kinds;
    for (const ConsoleCapture::Line& line : console.Texts())
    {
        // rfind with position 0 is a prefix test. The leading line break tells the two messages
        // apart: "\nUnloading 1 unused Assets" fails the first test and passes the second.
        if (line.text.rfind("Unloading ", 0) == 0)
            kinds.push_back("files");
        else if (line.text.rfind("\nUnloading ", 0) == 0)
            kinds.push_back("assets");
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"files", "assets", "files", "assets"}));
    first->Release();
    second->Release();
}

class WaitingForActivation : public PreloadManagerOperation
{
public:
    WaitingForActivation() : PreloadManagerOperation(kMemSerialization) {}
    // With no work on the thread, activation is all that holds this operation back.
    void RunOnPreloadThread() override {}
    bool GetAllowSceneActivation() const override { return allow; }
    // Atomic because the test changes it while the preload thread may be reading it.
    std::atomic<bool> allow{false};
};

TEST_F(UnusedAssetCollectionTest, AnUnloadQueuedBehindASceneWaitingForActivationWaitsToo)
{
    PreloadQueue& queue = GetPreloadQueue();
    auto* scene = OXLEN_NEW(WaitingForActivation, kMemSerialization);
    queue.Enqueue(*scene);
    UnloadUnusedAssetsOperation* unload = CreateUnloadUnusedAssetsOperation(true);
    // Created after the unload was queued and still collected by it: what counts is the state when
    // the collection runs.
    const int32_t orphan = NewAsset("orphan")->GetInstanceID();
    // Twenty frames of at least 2 ms give the unload about 40 ms in which it could wrongly
    // overtake the scene.
    for (int32_t frame = 0; frame < 20; ++frame)
    {
        queue.IntegrateFrame();
        Thread::Sleep(0.002);
    }
    EXPECT_FALSE(scene->IsDone());
    EXPECT_FALSE(unload->IsDone());
    EXPECT_TRUE(IsLoaded(orphan));
    scene->allow = true;
    // The scene is ahead in the queue, so once the unload is done the scene must be done too.
    while (!unload->IsDone())
        queue.IntegrateFrame();
    EXPECT_TRUE(scene->IsDone());
    EXPECT_FALSE(IsLoaded(orphan));
    scene->Release();
    unload->Release();
}
} // namespace
