/*
 * Checks the order in which loaded objects are woken: the queue sorts them into numbered buckets
 * by class and wakes the lower buckets first. The logging classes write each wake to a shared log
 * under the name that Make stored for the instance ID, and the tests compare that log as a whole.
 * Behaviours can also be ordered by a script order, which the fixture supplies through a service
 * slot. SetUp clears the log and installs that source, and TearDown takes it out again.
 */
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"
#include "support/EngineClassesFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The test's name of each object by instance ID (components take their game object's name).
std::map<int32_t, std::string>& Labels()
{
    // Shared by all tests and not cleared between them. Looking up an ID that Make did not label
    // inserts an empty name, so such an object would log only its mode.
    static std::map<int32_t, std::string> labels;
    return labels;
}

std::vector<std::string>& AwakeLog()
{
    static std::vector<std::string> log;
    return log;
}

// Classes that log their wake with their name; each stands for the kind of object its base is.
#define OXLEN_LOGGING_CLASS(Name, ID, Base, Extra)                                                           \
    class Name : public Base                                                                                 \
    {                                                                                                        \
        OXLEN_CLASS_WITH_ID(Name, Base, ID, false)                                                           \
        using Base::Base;                                                                                    \
        void AwakeFromLoad(AwakeFromLoadMode mode) override                                                  \
        {                                                                                                    \
            AwakeLog().push_back(Labels()[GetInstanceID()] + " " + std::to_string(mode));                    \
            Extra;                                                                                           \
        }                                                                                                    \
        void CheckConsistency() override { AwakeLog().push_back(Labels()[GetInstanceID()] + " checked"); }   \
    };

// A behaviour's wake may destroy another object, named by instance ID.
int32_t g_DestroyOnAwake = 0;

// An entry is the name and the numeric mode, such as "manager 3", and the last macro argument runs
// after it is logged. Four classes have IDs of their own and get their bucket through their base,
// while LoggingBehaviour takes over the MonoBehaviour ID. Its std::exchange resets the target to 0
// before destroying it, so only one wake triggers the destruction.
OXLEN_LOGGING_CLASS(LoggingManager, 314, GameManager, (void)0)
OXLEN_LOGGING_CLASS(LoggingAsset, 315, NamedObject, (void)0)
OXLEN_LOGGING_CLASS(LoggingComponent, 316, Component, (void)0)
OXLEN_LOGGING_CLASS(LoggingTransform, 317, Transform, (void)0)
OXLEN_LOGGING_CLASS(LoggingBehaviour, ClassID::MonoBehaviour, Component,
                    if (g_DestroyOnAwake != 0) DestroyObjectByInstanceID(std::exchange(g_DestroyOnAwake, 0)))

#undef OXLEN_LOGGING_CLASS

// Script execution orders by object name.
class FixedExecutionOrders : public ScriptExecutionOrderSource
{
public:
    // Needs entries only for names whose order is not 0, since the lookup below adds a missing
    // name with 0.
    std::map<std::string, int32_t> orders;
    int32_t GetScriptExecutionOrder(Object& behaviour) override
    {
        return orders[Labels()[behaviour.GetInstanceID()]];
    }
};

class PostLoadQueueTest : public EngineClassesTest
{
protected:
    void RegisterFixtureClasses() override
    {
        // ProduceObject creates by class ID, so a new logging class has to be registered here
        // before Make can use it.
        RegisterClassOf<LoggingManager>();
        RegisterClassOf<LoggingAsset>();
        RegisterClassOf<LoggingComponent>();
        RegisterClassOf<LoggingTransform>();
        RegisterClassOf<LoggingBehaviour>();
    }

    void SetUp() override
    {
        EngineClassesTest::SetUp();
        // Comes after the base set-up, so that neither an earlier test nor the set-up itself
        // leaves entries in the log.
        AwakeLog().clear();
        ServiceSlot<ScriptExecutionOrderSource>::Install(&orders);
    }
    void TearDown() override
    {
        // The slot holds a pointer to a member of this fixture, so it is emptied before the
        // fixture goes away.
        ServiceSlot<ScriptExecutionOrderSource>::Install(nullptr);
        EngineClassesTest::TearDown();
    }

    template <typename T> T* Make(const char* name)
    {
        // The cast is unchecked and relies on T being the class registered under T::kClassID.
        T* object = static_cast<T*>(ProduceObject(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Labels()[object->GetInstanceID()] = name;
        return object;
    }

    FixedExecutionOrders orders;
};

TEST_F(PostLoadQueueTest, ObjectsAwakeBucketByBucketInClassOrder)
{
    // Added in reverse of the order they wake.
    LoggingBehaviour* behaviour = Make<LoggingBehaviour>("behaviour");
    LoggingTransform* root = Make<LoggingTransform>("root");
    LoggingTransform* child = Make<LoggingTransform>("child");
    // Having a parent moves the child to bucket 5, among the plain components, while the root
    // stays in bucket 6.
    child->SetParentInternal(root);
    LoggingComponent* component = Make<LoggingComponent>("component");
    LoggingAsset* asset = Make<LoggingAsset>("asset");
    LoggingManager* manager = Make<LoggingManager>("manager");

    ClassOrderPostLoadQueue queue(kMemTempAlloc);
    queue.Reserve(6);
    for (Object* object : std::vector<Object*>{behaviour, root, component, child, asset, manager})
        queue.Add(*object);
    // The component and the child share this bucket; the other four objects each sit alone in
    // theirs.
    EXPECT_EQ(queue.GetBucket(5).size(), 2u);
    queue.AwakeAll();
    // Bucket 5 by ascending instance ID.
    std::vector<std::string> bucketFive = child->GetInstanceID() < component->GetInstanceID()
                                              ? std::vector<std::string>{"child 3", "component 3"}
                                              : std::vector<std::string>{"component 3", "child 3"};
    // Follows the buckets: manager 0, asset 1, component and child 5, root 6, behaviour 9. The 3
    // is the mode AwakeAll hands to each object.
    std::vector<std::string> expected = {"manager 3", "asset 3"};
    expected.insert(expected.end(), bucketFive.begin(), bucketFive.end());
    expected.insert(expected.end(), {"root 3", "behaviour 3"});
    EXPECT_EQ(AwakeLog(), expected);
    child->SetParentInternal(nullptr);
}

TEST_F(PostLoadQueueTest, ScriptOrderWakesLowerOrdersFirstAndEqualOrdersByDescendingID)
{
    LoggingBehaviour* first = Make<LoggingBehaviour>("first");
    LoggingBehaviour* second = Make<LoggingBehaviour>("second");
    LoggingBehaviour* early = Make<LoggingBehaviour>("early");
    // The other two have no entry and so share order 0, which leaves their instance IDs to decide
    // between them.
    orders.orders["early"] = -100;
    ClassOrderPostLoadQueue queue(kMemTempAlloc);
    // The test does not assume which object got the higher ID; it works out the expected names
    // from the real IDs.
    bool firstHasHigherID = first->GetInstanceID() > second->GetInstanceID();
    for (Object* object : std::vector<Object*>{first, second, early})
        queue.Add(*object);
    // The true asks for the consistency checks. They run for the whole queue before the first wake
    // and in the same order, so "early" leads both halves of the log.
    queue.AwakeAllInScriptOrder(kAwakeActivated, true);
    std::string higher = firstHasHigherID ? "first" : "second";
    std::string lower = firstHasHigherID ? "second" : "first";
    EXPECT_EQ(AwakeLog(), std::vector<std::string>({"early checked", higher + " checked", lower + " checked",
                                                    "early 8", higher + " 8", lower + " 8"}));

    // Without an order source every behaviour has order 0.
    ServiceSlot<ScriptExecutionOrderSource>::Install(nullptr);
    // The -100 for "early" is still in the map, but with the slot empty nothing consults it.
    EXPECT_EQ(GetScriptExecutionOrder(early->GetInstanceID()), 0);
}

TEST_F(PostLoadQueueTest, AnObjectDestroyedByAnEarlierAwakeIsSkipped)
{
    LoggingBehaviour* destroyer = Make<LoggingBehaviour>("destroyer");
    LoggingBehaviour* victim = Make<LoggingBehaviour>("victim");
    // Puts the victim behind the destroyer, which has order 0, although it is added first. Without
    // this the instance IDs would decide who wakes first.
    orders.orders["victim"] = 10;
    g_DestroyOnAwake = victim->GetInstanceID();
    ClassOrderPostLoadQueue queue(kMemTempAlloc);
    queue.Add(*victim);
    queue.Add(*destroyer);
    // The victim is still queued when the destroyer's wake removes it, so the queue has to pass
    // over it without a call. No checks are asked for, which leaves a single entry.
    queue.AwakeAllInScriptOrder(kAwakeLoadedFromFile, false);
    EXPECT_EQ(AwakeLog(), std::vector<std::string>({"destroyer 3"}));
}

TEST_F(PostLoadQueueTest, BucketsFollowTheClassTable)
{
    // The logging classes have no bucket of their own and land in that of their base: 316 goes to
    // 5 like Component, 314 to 0 like GameManager. The ID 5000, which belongs to none of the
    // classes registered here, falls into bucket 1.
    struct Case
    {
        int32_t classID;
        int32_t bucket;
    } cases[] = {{ClassID::Animator, 7},
                 {ClassID::MonoBehaviour, 9},
                 {ClassID::Class156, 8},
                 {ClassID::PhysicsBody2D, 2},
                 {ClassID::Rigidbody, 2},
                 {ClassID::Collider2D, 3},
                 {ClassID::Canvas, 4},
                 {ClassID::GameObject, 5},
                 {ClassID::Component, 5},
                 {LoggingComponent::kClassID, 5},
                 {ClassID::GameManager, 0},
                 {LoggingManager::kClassID, 0},
                 {ClassID::NamedObject, 1},
                 {LoggingAsset::kClassID, 1},
                 {5000, 1}};
    // No object is needed for these IDs, as the class alone settles the bucket.
    for (const Case& c : cases)
        EXPECT_EQ(ClassOrderPostLoadQueue::BucketForClass(c.classID, nullptr), c.bucket) << c.classID;
    // A transform is a root only without a parent.
    Transform* root = Make<LoggingTransform>("root");
    Transform* child = Make<LoggingTransform>("child");
    child->SetParentInternal(root);
    // For a transform the object matters too: the same class ID gives 6 for the root and 5 for the
    // child, so a child wakes before its root.
    EXPECT_EQ(ClassOrderPostLoadQueue::BucketForClass(ClassID::Transform, root), 6);
    EXPECT_EQ(ClassOrderPostLoadQueue::BucketForClass(ClassID::Transform, child), 5);
    child->SetParentInternal(nullptr);
}

TEST_F(PostLoadQueueTest, ActivationUsesTheInstalledFactory)
{
    // The factory lives on the stack while the slot points to it, so the slot must be emptied
    // before the test returns. The check in between is an EXPECT, which carries on after a
    // failure, where an ASSERT would return early.
    ClassOrderPostLoadQueueFactory factory;
    ServiceSlot<PostLoadQueueFactory>::Install(&factory);
    GameObject* gameObject = static_cast<GameObject*>(
        ProduceObject(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The game object and this transform are plain engine classes, so their wakes leave no trace
    // in the log.
    Transform* transform =
        static_cast<Transform*>(ProduceObject(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    // Added behaviour first: the queue still wakes the plain component before it.
    gameObject->AddComponentInternal(Make<LoggingBehaviour>("behaviour"));
    gameObject->AddComponentInternal(Make<LoggingComponent>("component"));
    // Drops whatever was logged while the components were added, so that only the activation
    // counts.
    AwakeLog().clear();
    gameObject->Activate();
    // The component is in bucket 5 and the behaviour in 9, which reverses the order they were
    // added in. Mode 8 is kAwakeActivated.
    EXPECT_EQ(AwakeLog(), std::vector<std::string>({"component 8", "behaviour 8"}));
    ServiceSlot<PostLoadQueueFactory>::Install(nullptr);
}
} // namespace
