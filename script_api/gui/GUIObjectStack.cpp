/*
 * Implements a last-in, first-out stack of script objects on a managed array that grows by
 * doubling. Push, Pop and Clear keep current equal to count - 1 and raise modCount, while Peek
 * changes nothing. Construct must run first, since the other methods rely on the fields it sets.
 * GUILayoutUtility keeps its open groups in such a stack.
 */
#include "script_api/gui/GUIObjectStack.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"

#include <cstring>

namespace OxlenEngine
{
namespace
{
ScriptingArrayOf<ScriptingObject*>* NewSlots(int32_t length)
{
    return static_cast<ScriptingArrayOf<ScriptingObject*>*>(script_runtime::AllocateArray(
        script_runtime::ClassOfSignatureType<ScriptingObject*>(), static_cast<uint64_t>(length)));
}
} // namespace

void GUIObjectStack::Construct()
{
    contents = NewSlots(kInitialCapacity);
    current = -1;
    count = 0;
    capacity = kInitialCapacity;
    modCount = 0;
}

void GUIObjectStack::Push(ScriptingObject* value)
{
    // The 17th push finds count and capacity both at 16: 32 slots are allocated, the 16 references
    // copied and the new array takes over. The old array stays in place until then, so a failed
    // allocation leaves the stack intact.
    if (count == capacity)
    {
        auto* grown = NewSlots(capacity * 2);
        std::memcpy(grown->Data(), contents->Data(), static_cast<size_t>(count) * sizeof(ScriptingObject*));
        contents = grown;
        capacity *= 2;
    }
    ++current;
    (*contents)[static_cast<size_t>(current)] = value;
    ++count;
    ++modCount;
}

ScriptingObject* GUIObjectStack::Pop()
{
    if (count == 0)
        script_runtime::RaiseCoreException("System", "InvalidOperationException", "Stack empty.");
    // The reference is taken first, because the slot is then emptied so that the array does not
    // keep a popped object reachable for the garbage collector.
    ScriptingObject* top = (*contents)[static_cast<size_t>(current)];
    (*contents)[static_cast<size_t>(current)] = nullptr;
    --current;
    --count;
    ++modCount;
    return top;
}

ScriptingObject* GUIObjectStack::Peek()
{
    if (count == 0)
        script_runtime::RaiseCoreException("System", "InvalidOperationException", "Stack empty.");
    // A pushed null comes back as null, so a null result does not mean an empty stack.
    return (*contents)[static_cast<size_t>(current)];
}

void GUIObjectStack::Clear()
{
    // Clearing count slots is enough, since Pop has already emptied those above. The grown
    // capacity is kept.
    std::memset(contents->Data(), 0, static_cast<size_t>(count) * sizeof(ScriptingObject*));
    current = -1;
    count = 0;
    ++modCount;
}

void RegisterGUIObjectStack(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    image.Class<GUIObjectStack, ScriptingObject>("OxlenEngine", "GUIObjectStack", kTypeAttributeSerializable)
        .Field<&GUIObjectStack::contents>("contents", kPrivate)
        .Field<&GUIObjectStack::current>("current", kPrivate)
        .Field<&GUIObjectStack::count>("count", kPrivate)
        .Field<&GUIObjectStack::capacity>("capacity", kPrivate)
        .Field<&GUIObjectStack::modCount>("modCount", kPrivate)
        .Constructor<&GUIObjectStack::Construct>()
        .Method<&GUIObjectStack::get_Count>("get_Count")
        .Method<&GUIObjectStack::Push>("Push", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&GUIObjectStack::Pop>("Pop", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&GUIObjectStack::Peek>("Peek", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&GUIObjectStack::Clear>("Clear", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace OxlenEngine
