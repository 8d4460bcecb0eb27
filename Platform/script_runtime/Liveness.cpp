/*
 * Walks the graph of managed objects with an explicit stack and hands those matching a filter to a
 * callback in batches. BeginLiveness must come first, and the state it returns is shared by the
 * later calls. MarkFromRoot and MarkFromStatics can then run repeatedly and in either order: the
 * marks persist between them, so an object reached twice is visited and reported once. EndLiveness
 * reports the remainder, frees the state and lets collection and the world resume.
 */
#include "Platform/script_runtime/Liveness.h"

#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Runtime.h"

#include <unordered_set>
#include <vector>

namespace script_runtime
{
// An object enters `marked` when it is queued, not when it is visited, so `pending` holds no
// duplicates. `batch` holds only objects that passed the filter and await the callback.
struct LivenessState
{
    ScriptingClass* filterClass;
    int32_t maxCount;
    LivenessCallback callback;
    void* userData;
    WorldCallback onWorldStarted;
    std::unordered_set<ScriptingObject*> marked;
    std::vector<ScriptingObject*> pending;
    std::vector<ScriptingObject*> batch;
};

bool HoldsReference(const ScriptingType* type)
{
    if (type == nullptr || type->byReference)
        return false;
    switch (type->kind)
    {
    case kTypeString:
    case kTypeClass:
    case kTypeObject:
    case kTypeSzArray:
    case kTypeArray:
        return true;
    // A generic instance may be a class or a value, and the kind alone does not tell which.
    // Without a class it counts as no reference.
    case kTypeGenericInstance:
        return type->typeClass != nullptr && !type->typeClass->isValueType;
    default:
        return false;
    }
}

namespace
{
bool IsValueWithReferences(const ScriptingType* type)
{
    // Pointer-free values are skipped whole, which saves walking their fields. This relies on
    // registration clearing isPointerFree as soon as an instance field may hold a reference.
    return type != nullptr && !type->byReference && type->kind == kTypeValueType &&
           type->typeClass != nullptr && !type->typeClass->isPointerFree;
}

void Push(LivenessState& state, ScriptingObject* object)
{
    // The insertion fails for an object already marked, which is what ends the scan on cyclic
    // graphs.
    if (object != nullptr && state.marked.insert(object).second)
        state.pending.push_back(object);
}

// The references of a value stored at `data` (a value whose field offsets count the object header).
void VisitValue(LivenessState& state, const ScriptingClass* valueClass, const uint8_t* data)
{
    for (const ScriptingClass* current = valueClass; current != nullptr && current->isValueType;
         current = current->parent)
        for (const ScriptingField* field : current->fields)
        {
            if (field->IsStatic())
                continue;
            const ScriptingType* type = field->GetType();
            // The data has no header in front of it, so the header size counted in the offset is
            // taken off: a field registered at offset 24 lies 24 - 16 = 8 bytes into the value.
            const uint8_t* address = data + field->offset - kScriptingObjectHeaderSize;
            if (HoldsReference(type))
                Push(state, *reinterpret_cast<ScriptingObject* const*>(address));
            else if (IsValueWithReferences(type))
                VisitValue(state, type->typeClass, address);
        }
}

// Queues what the object refers to directly and never descends into another object, so a long
// linked list lengthens `pending` instead of the C++ call stack. Only values nested in values
// recurse.
void VisitObject(LivenessState& state, ScriptingObject* object)
{
    const ScriptingClass* objectClass = object->GetClass();
    if (objectClass->rank > 0)
    {
        auto* array = static_cast<ScriptingArray*>(object);
        const ScriptingClass* element = objectClass->elementClass;
        const ScriptingType* elementType = &element->type;
        const size_t elementSize = static_cast<size_t>(objectClass->arrayElementSize);
        for (uint64_t i = 0; i < array->length; ++i)
        {
            // Elements lie side by side without headers. With 24-byte elements, element 2 starts
            // 48 bytes after Data(), and VisitValue can take that address as it is.
            const uint8_t* address = array->Data() + i * elementSize;
            if (HoldsReference(elementType))
                Push(state, *reinterpret_cast<ScriptingObject* const*>(address));
            else if (IsValueWithReferences(elementType))
                VisitValue(state, element, address);
        }
        return;
    }
    // A boxed value keeps its data right behind the header, so it is passed on from there as a
    // bare value.
    if (objectClass->isValueType)
    {
        VisitValue(state, objectClass, reinterpret_cast<const uint8_t*>(object) + kScriptingObjectHeaderSize);
        return;
    }
    // A class lists only the fields it declares, so inherited references are found by climbing the
    // parents. Offsets here already count from the object's start and need no correction.
    for (const ScriptingClass* current = objectClass; current != nullptr; current = current->parent)
        for (const ScriptingField* field : current->fields)
        {
            if (field->IsStatic())
                continue;
            const ScriptingType* type = field->GetType();
            const uint8_t* address = reinterpret_cast<const uint8_t*>(object) + field->offset;
            if (HoldsReference(type))
                Push(state, *reinterpret_cast<ScriptingObject* const*>(address));
            else if (IsValueWithReferences(type))
                VisitValue(state, type->typeClass, address);
        }
}

// The callback gets a pointer into the batch's own storage, so it must copy what it wants to keep.
// With a null callback the batch is simply dropped.
void Flush(LivenessState& state)
{
    if (!state.batch.empty() && state.callback != nullptr)
        state.callback(state.batch.data(), static_cast<int32_t>(state.batch.size()), state.userData);
    state.batch.clear();
}

void Drain(LivenessState& state)
{
    while (!state.pending.empty())
    {
        ScriptingObject* object = state.pending.back();
        state.pending.pop_back();
        // The filter decides what is reported, not what is followed: an object that fails it is
        // still visited below, since matching objects may be reachable only through it.
        if (state.filterClass == nullptr || IsSubclassOf(object->GetClass(), state.filterClass))
        {
            state.batch.push_back(object);
            // With maxCount 2 and five matches the callback gets 2 and 2 here, then 1 from
            // EndLiveness. A maxCount of zero or less keeps everything for one final call.
            if (state.maxCount > 0 && static_cast<int32_t>(state.batch.size()) >= state.maxCount)
                Flush(state);
        }
        VisitObject(state, object);
    }
}
} // namespace

// The caller owns the returned state and must pass it to EndLiveness once, or collection stays
// disabled and the restart callback never runs.
LivenessState* BeginLiveness(ScriptingClass* filterClass, int32_t maxCount, LivenessCallback callback,
                             void* userData, WorldCallback onWorldStopped, WorldCallback onWorldStarted)
{
    if (onWorldStopped != nullptr)
        onWorldStopped();
    // No collection may free what the scan holds in memory the collector does not see.
    GC_disable();
    auto* state = new LivenessState{filterClass, maxCount, callback, userData, onWorldStarted, {}, {}, {}};
    return state;
}

void MarkFromRoot(ScriptingObject* root, LivenessState* state)
{
    // A null root, or one marked by an earlier call, queues nothing, and the drain then ends at
    // once.
    Push(*state, root);
    Drain(*state);
}

void MarkFromStatics(LivenessState* state)
{
    for (ScriptingImage* image : GetImages())
        for (ScriptingClass* scriptClass : image->classes)
            for (ScriptingField* field : scriptClass->fields)
            {
                // A static field without storage has nothing to read.
                if (!field->IsStatic() || field->staticAddress == nullptr)
                    continue;
                const ScriptingType* type = field->GetType();
                // The storage is the value itself, with no object header before it, so it is read
                // like an array element.
                if (HoldsReference(type))
                    Push(*state, *static_cast<ScriptingObject**>(field->staticAddress));
                else if (IsValueWithReferences(type))
                    VisitValue(*state, type->typeClass, static_cast<const uint8_t*>(field->staticAddress));
            }
    Drain(*state);
}

void EndLiveness(LivenessState* state)
{
    // The last batch goes out while collection is still disabled and the world has not been
    // restarted.
    Flush(*state);
    // Copied out because the state is gone by the time the callback runs.
    WorldCallback onWorldStarted = state->onWorldStarted;
    delete state;
    GC_enable();
    if (onWorldStarted != nullptr)
        onWorldStarted();
}
} // namespace script_runtime
