#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/objects/classes/DeclareClass.h"

#include <cstddef>
#include <cstdint>

class Object;
struct EventListNode;
struct ScriptingObject;

// The transfer kinds of the serialization library. Objects only name them: each class's entry points
// hand the transfer to its transfer routine, which the serialization library's headers make complete.
class StreamWriteTransfer;
class StreamReadTransfer;
class ReferenceRemapTransfer;
class TypeTreeBuildTransfer;
class SwappedStreamReadTransfer;
class TypeTreeReadTransfer;

// A listener of an object's events: (user data, the object, the event code).
using EventCallback = void (*)(void* userData, Object* object, int32_t eventCode);

// The script runtime's garbage-collector handle number; 0 is no handle.
using ScriptingGCHandle = uint32_t;

// Why Object::AwakeFromLoad runs.
enum AwakeFromLoadMode : int32_t
{
    kAwakePlain = 0,
    kAwakeLoadedFromFile = 3,
    kAwakeCloned = 4,
    kAwakeActivated = 8,
};

// How an object made by a class factory will be registered.
enum ObjectCreationMode : int32_t
{
    kCreateObjectDefault = 0,           // registered under the registry lock
    kCreateObjectFromLoadingThread = 1, // not registered; the main thread integrates it later
    kCreateObjectRegistryLocked = 2,    // the caller already holds the registry lock
};

// The root of every engine object. An object is known by its instance ID (negative for run-time
// objects, positive for objects of serialized files, 0 while unregistered) and belongs to the object
// registry from its production until it is destroyed; everything else refers to it by ID or pointer.
//
// The flags word holds the memory label the object was allocated with (bits 0-11), two scratch bits
// (12-13), the hide flags (14-19), the persistent bit (20) and the class ID (21-31).
// The declarations of the six transfer entry points and the transfer routine, written in the public part of
// a class above serialization that stores fields of its own; serialization's OXLEN_DEFINE_TRANSFER
// (Runtime/serialization/transfer/TransferEntryPoints.h) defines them.
#define OXLEN_DECLARE_TRANSFER                                                                               \
    void WriteObject(StreamWriteTransfer& transfer) override;                                                \
    void ReadObject(StreamReadTransfer& transfer) override;                                                  \
    void RemapObjectReferences(ReferenceRemapTransfer& transfer) override;                                   \
    void BuildObjectTypeTree(TypeTreeBuildTransfer& transfer) override;                                      \
    void ReadObjectSwapped(SwappedStreamReadTransfer& transfer) override;                                    \
    void ReadObjectSafe(TypeTreeReadTransfer& transfer) override;                                            \
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);

class Object
{
public:
    static constexpr int32_t kClassID = ClassID::Object;
    static constexpr const char* kClassName = "Object";
    static constexpr bool kIsAbstract = true;

    static constexpr uint32_t kLabelMask = 0xFFF;
    static constexpr uint32_t kHideFlagsShift = 14;
    static constexpr uint32_t kHideFlagsMask = 0x3F;
    static constexpr uint32_t kPersistentBit = 1u << 20;
    static constexpr uint32_t kClassIDShift = 21;

    explicit Object(MemoryLabel label);
    virtual ~Object() = default;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Runs while the object is destroyed, after it left the registry and before its ID is cleared.
    virtual void CleanupBeforeDestroy() {}
    // After the object was loaded, cloned, added or activated.
    virtual void AwakeFromLoad(AwakeFromLoadMode) {}
    // The loading thread's step after the object was read.
    virtual void AwakeFromLoadThreaded() {}
    // Validates and repairs fields after loading.
    virtual void CheckConsistency() {}
    // Puts the fields at their defaults.
    virtual void Reset() {}
    // A second reset after Reset when a component is added from code.
    virtual void ResetOnAdd() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char*) {}
    // A fixed property of the class: whether the unused-asset scan passes its objects by.
    virtual bool IgnoreInUnusedAssetScan() const { return false; }
    // Keeps the low six bits of the flags.
    virtual void SetHideFlags(uint32_t flags);
    // Memory the object holds outside itself.
    virtual size_t GetAllocatedMemorySize() const { return 0; }
    // Every registered class answers its own class ID.
    virtual int32_t GetClassIdVirtual() const { return kClassID; }
    // Attaches the script-side object (a new strong handle keeps it alive), or detaches it with null.
    virtual void SetCachedScriptObject(ScriptingObject* scriptObject);
    virtual bool IsScriptBehaviour() const { return false; }

    // The transfer entry points, one per transfer kind. Object's own run the transfer function that the
    // serialization library registered for the object's class (ClassTransferFunctions), and nothing when
    // there is none. Classes of libraries above serialization override them with calls of their routine.
    virtual void WriteObject(StreamWriteTransfer& transfer);
    virtual void ReadObject(StreamReadTransfer& transfer);
    virtual void RemapObjectReferences(ReferenceRemapTransfer& transfer);
    virtual void BuildObjectTypeTree(TypeTreeBuildTransfer& transfer);
    virtual void ReadObjectSwapped(SwappedStreamReadTransfer& transfer);
    virtual void ReadObjectSafe(TypeTreeReadTransfer& transfer);

    // The transfer routine's Object part: Object serializes no fields. Every class's routine runs its
    // base's part (Super::Transfer) before its own fields.
    template <typename TransferFunction> void Transfer(TransferFunction&) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    // The class ID written at registration (bits 21-31).
    int32_t GetClassID() const { return static_cast<int32_t>(m_Flags >> kClassIDShift); }
    MemoryLabel GetMemoryLabel() const { return static_cast<MemoryLabel>(m_Flags & kLabelMask); }
    uint32_t GetHideFlags() const { return (m_Flags >> kHideFlagsShift) & kHideFlagsMask; }
    // The registered name of the object's class; "" when the class is not registered.
    const char* GetClassName() const;

    // Whether the object belongs to a serialized file. Only the persistent manager changes it.
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent);

    ScriptingObject* GetCachedScriptObject() const { return m_CachedScriptObject; }
    ScriptingGCHandle GetScriptHandle() const { return m_ScriptHandle; }

    // The object's listeners, newest first. A listener added twice is called twice.
    void AddEvent(EventCallback callback, void* userData);
    // Removes the first listener with both values; nothing when none matches.
    void RemoveEvent(EventCallback callback, void* userData);
    bool HasEvent(EventCallback callback, void* userData) const;
    // Calls every listener in list order; a listener may remove itself during its call.
    void InvokeEvent(int32_t eventCode);

    // Gives the object the next run-time ID and registers it, under the registry lock. False, with the
    // object left unregistered, when no run-time ID is left.
    static bool RegisterNewInstance(Object* object);
    // Registers the object under its current ID; the caller holds the registry lock.
    static void RegisterInstance(Object* object);
    // The same, taking the registry lock.
    static void RegisterInstanceLocked(Object* object);
    // Writes the class ID bits, then registers; the caller holds the registry lock.
    static void RegisterLoadedInstance(Object* object);
    // Lets later run-time IDs continue at -10002 unless the counter is already below -9999.
    static void SkipLowRuntimeInstanceIDs();

private:
    friend class ObjectRegistryAccess;

    void WriteClassIDBits();

    int32_t m_InstanceID = 0;
    uint32_t m_Flags = 0;
    EventListNode* m_EventListHead = nullptr;
    ScriptingGCHandle m_ScriptHandle = 0;
    ScriptingObject* m_CachedScriptObject = nullptr;
};
