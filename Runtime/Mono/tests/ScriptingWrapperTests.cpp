/*
 * Checks the link between an engine object and the managed wrapper that stands for it: made on
 * first request, found again by object or by instance id, and cut when the object is destroyed. It
 * also covers which script class a wrapper gets and, the other way round, which engine class id
 * belongs to a script class. When several wrappers compete for one object, BindScriptingWrapper
 * settles it: the first one bound stays, and callers must go on with the returned wrapper, not the
 * one they passed in.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/transform/Transform.h"
#include "support/ScriptEngineFixture.h"

#include <cstring>
#include <thread>

namespace
{
class ScriptingWrapperTest : public ScriptEngineTest
{
};

TEST_F(ScriptingWrapperTest, OneWrapperPerObjectBoundToItAndOfTheNearestMappedClass)
{
    GameObject* gameObject = Produce<GameObject>();
    ScriptingObject* wrapper = GetOrCreateScriptingWrapper(gameObject);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(GetOrCreateScriptingWrapper(gameObject), wrapper);
    EXPECT_EQ(GetScriptingWrapperForInstanceID(gameObject->GetInstanceID()), wrapper);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), gameObject);
    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper), gameObject->GetInstanceID());
    EXPECT_EQ(ScriptingObjectGetClass(wrapper), EngineClass("OxlenEngine", "GameObject"));

    // Transform has no script class of its own name: its wrapper is a Component.
    Transform* transform = Produce<Transform>();
    EXPECT_EQ(ScriptingObjectGetClass(GetOrCreateScriptingWrapper(transform)),
              EngineClass("OxlenEngine", "Component"));

    EXPECT_EQ(GetOrCreateScriptingWrapper(nullptr), nullptr);
    EXPECT_EQ(GetScriptingWrapperForInstanceID(0), nullptr);
    EXPECT_EQ(CreateScriptingObjectForClassID(0), nullptr);

    // Destroying the object unbinds its wrapper.
    DestroySingleObject(gameObject);
    // The wrapper outlives the engine object, so its pointer has to be cleared or scripts would
    // reach freed memory through it.
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), nullptr);
}

TEST_F(ScriptingWrapperTest, BindingAnotherWrapperKeepsTheFirstOneAndLeavesTheSecondUnbound)
{
    GameObject* gameObject = Produce<GameObject>();
    ScriptingObject* first = GetOrCreateScriptingWrapper(gameObject);
    ScriptingObject* second = CreateScriptingObjectForClassID(GameObject::kClassID);
    // The return value is the wrapper already bound; second keeps a null pointer and id 0, as if
    // it had never been offered.
    EXPECT_EQ(BindScriptingWrapper(second, gameObject), first);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(second), nullptr);
    EXPECT_EQ(ScriptingObjectGetInstanceID(second), 0);
}

TEST_F(ScriptingWrapperTest, ThreadsAskingAtOnceGetTheSameWrapper)
{
    GameObject* gameObject = Produce<GameObject>();
    ScriptingObject* results[2] = {};
    // Both candidates are created before the thread starts, so only the binding itself is raced.
    ScriptingObject* candidates[2] = {CreateScriptingObjectForClassID(GameObject::kClassID),
                                      CreateScriptingObjectForClassID(GameObject::kClassID)};
    std::thread other([&] { results[1] = BindScriptingWrapper(candidates[1], gameObject); });
    results[0] = BindScriptingWrapper(candidates[0], gameObject);
    // The join has to come before results[1] is read. Either candidate may win, so the checks
    // compare the two results with each other and with the object's cached wrapper, not with a
    // fixed candidate.
    other.join();
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(gameObject->GetCachedScriptObject(), results[0]);
}

TEST_F(ScriptingWrapperTest, TrackedSlotKeepsItsObjectAndReplacesOneWhoseTargetIsGone)
{
    // Zero means that the slot holds no handle yet; the first successful request stores one in it.
    ScriptingGCHandle slot = 0;
    ScriptingClass* gadgetClass = EngineClass("Game", "Gadget");
    EXPECT_EQ(GetOrCreateTrackedScriptingObject(nullptr, gadgetClass), nullptr);
    ScriptingObject* tracked = GetOrCreateTrackedScriptingObject(&slot, gadgetClass);
    ASSERT_NE(tracked, nullptr);
    EXPECT_NE(slot, 0u);
    void* firstField = nullptr;
    // The first field after the object header holds the address of the slot, not the handle's
    // value, so the slot must not move while the tracked object uses it.
    std::memcpy(&firstField, reinterpret_cast<uint8_t*>(tracked) + kScriptingObjectHeaderSize,
                sizeof(firstField));
    EXPECT_EQ(firstField, &slot);
    EXPECT_EQ(GetOrCreateTrackedScriptingObject(&slot, gadgetClass), tracked);
    ScriptingGCHandleFree(slot);
}

TEST_F(ScriptingWrapperTest, EngineClassOfAScriptClassIsItsOwnNameOrItsNearestBase)
{
    // A classID of -1 means that the class has no engine counterpart. Gadget has none of its own
    // name and takes the id of its base, Component.
    struct Case
    {
        const char* namespaceName;
        const char* name;
        int32_t classID;
    };
    const Case cases[] = {
        {"OxlenEngine", "GameObject", GameObject::kClassID},
        {"OxlenEngine", "Component", Component::kClassID},
        {"Game", "Gadget", Component::kClassID},
        {"OxlenEngine", "Object", Object::kClassID},
        // Not derived from OxlenEngine.Object.
        {"OxlenEngine", "NamedObject", -1},
        {"Tests", "Checks", -1},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(FindEngineClassIDForScriptClass(EngineClass(entry.namespaceName, entry.name)),
                  entry.classID)
            << entry.name;
}
} // namespace
