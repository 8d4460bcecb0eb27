/*
 * Allocates script objects on the collected heap, keeps chosen ones alive through numbered handles
 * and runs their finalisers. Allocation goes through AllocateZeroed and then Construct, which sets
 * up the header; AllocateObject also registers RunFinalizer when the class has a finaliser. The
 * collector queues unreachable objects until RunPendingFinalizers, and EndFinalizerGeneration
 * makes RunFinalizer turn away those registered earlier. Code that changes handles shares one
 * mutex, while GetHandleTarget reads the table without it.
 */
#include "Platform/script_runtime/Heap.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <sys/mman.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace script_runtime
{
std::atomic<ScriptingObject**> g_HandleTable{nullptr};

namespace
{
// Handle table: one contiguous block of address space reserved once (pages are committed by the system
// as they are first written), so reading a target is one indexed load with no lock. The part in use is
// registered with the collector as roots, a range at a time; its slots keep the targets alive.
constexpr uint32_t kRootRangeHandles = 4096;

std::mutex g_HandleMutex;
// Freed handle numbers, reused first.
std::vector<uint32_t> g_FreeHandles;
// Starts at 1 because 0 means no handle; slot 0 is never written and so reads as null.
uint32_t g_NextHandle = 1;
uint32_t g_RootedHandles = 0;
uint32_t g_LiveHandles = 0;

ScriptingObject** ReserveTable()
{
    // Anonymous pages read as zero, so unused slots start out null. With 8-byte pointers, 16777216
    // slots take 128 MiB of address space.
    void* block = mmap(nullptr, sizeof(ScriptingObject*) * kMaximumHandles, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return block != MAP_FAILED ? static_cast<ScriptingObject**>(block) : nullptr;
}

// Counts the runtime's starts: a finaliser registered under an earlier start does not run, since the class
// metadata it would read was freed by the shut-down (objects the conservative scan kept past it).
std::atomic<uintptr_t> g_RuntimeGeneration{1};

void RunFinalizer(void* object, void* generation)
{
    // Compared before anything is read through the object. A finaliser registered at generation 1
    // is skipped once EndFinalizerGeneration has made it 2.
    if (reinterpret_cast<uintptr_t>(generation) != g_RuntimeGeneration.load())
        return;
    auto* scriptObject = static_cast<ScriptingObject*>(object);
    ScriptingMethodInfo* finalizer = scriptObject->GetClass()->finalizer;
    if (finalizer == nullptr)
        return;
    ScriptingObject* exception = nullptr;
    Invoke(finalizer, scriptObject, nullptr, &exception);
    if (exception != nullptr)
        ReportUnhandledException(exception);
}

void* AllocateZeroed(size_t size, bool pointerFree)
{
    // GC_MALLOC clears its memory but GC_MALLOC_ATOMIC does not, hence the memset. Atomic blocks
    // are not scanned, so a class marked pointer-free must hold no reference that has to keep its
    // target alive.
    void* memory = pointerFree ? GC_MALLOC_ATOMIC(size) : GC_MALLOC(size);
    if (memory != nullptr && pointerFree)
        std::memset(memory, 0, size);
    return memory;
}

ScriptingObject* Construct(void* memory, ScriptingClass* scriptClass)
{
    // A list or array class may take its typed placement on another thread (Runtime.cpp).
    void (*placement)(void*) =
        std::atomic_ref<void (*)(void*)>(scriptClass->placement).load(std::memory_order_acquire);
    if (placement != nullptr)
        placement(memory);
    else
        new (memory) ScriptingObject;
    auto* object = static_cast<ScriptingObject*>(memory);
    object->SetClass(scriptClass);
    return object;
}
} // namespace

ScriptingObject* AllocateObject(ScriptingClass* scriptClass)
{
    if (scriptClass == nullptr)
        return nullptr;
    void* memory = AllocateZeroed(static_cast<size_t>(scriptClass->instanceSize), scriptClass->isPointerFree);
    if (memory == nullptr)
        return nullptr;
    ScriptingObject* object = Construct(memory, scriptClass);
    // The no-order variant also finalises objects in reference cycles, but in no set order, so a
    // finaliser may meet an object whose own finaliser has run.
    if (scriptClass->finalizer != nullptr)
        GC_REGISTER_FINALIZER_NO_ORDER(memory, &RunFinalizer,
                                       reinterpret_cast<void*>(g_RuntimeGeneration.load()), nullptr, nullptr);
    return object;
}

ScriptingString* AllocateString(const char16_t* units, int32_t length)
{
    if (length < 0)
        return nullptr;
    // Three units take (3 + 1) * 2 = 8 bytes after the offset; the extra unit stays zero and ends
    // the text. Widening before adding 1 keeps the largest int32_t length from overflowing.
    const size_t size =
        ScriptingString::kCharactersOffset + (static_cast<size_t>(length) + 1) * sizeof(char16_t);
    void* memory = AllocateZeroed(size, true);
    if (memory == nullptr)
        return nullptr;
    auto* text = static_cast<ScriptingString*>(Construct(memory, ClassOf<ScriptingString>()));
    text->length = length;
    if (units != nullptr && length > 0)
        std::memcpy(text->Characters(), units, static_cast<size_t>(length) * sizeof(char16_t));
    return text;
}

ScriptingArray* AllocateArray(ScriptingClass* elementClass, uint64_t length)
{
    ScriptingClass* arrayClass = ArrayClassOf(elementClass, 1);
    if (arrayClass == nullptr)
        return nullptr;
    const uint64_t elementSize =
        static_cast<uint64_t>(arrayClass->arrayElementSize > 0 ? arrayClass->arrayElementSize : 0);
    // Dividing the limit avoids a multiplication that could wrap and yield a block too small for
    // the length. The zero check also guards the division.
    if (elementSize != 0 && length > (SIZE_MAX - ScriptingArray::kDataOffset) / elementSize)
        return nullptr;
    const size_t size = ScriptingArray::kDataOffset + static_cast<size_t>(length * elementSize);
    void* memory = AllocateZeroed(size, arrayClass->isPointerFree);
    if (memory == nullptr)
        return nullptr;
    auto* array = static_cast<ScriptingArray*>(Construct(memory, arrayClass));
    array->length = length;
    return array;
}

ScriptingObject* Box(ScriptingClass* valueClass, const void* value)
{
    ScriptingObject* boxed = AllocateObject(valueClass);
    // A null value leaves the box zeroed. The instance size includes the header, so only the bytes
    // after it are copied.
    if (boxed != nullptr && value != nullptr)
        std::memcpy(reinterpret_cast<char*>(boxed) + kScriptingObjectHeaderSize, value,
                    static_cast<size_t>(valueClass->instanceSize - kScriptingObjectHeaderSize));
    return boxed;
}

uint32_t NewHandle(ScriptingObject* target)
{
    std::lock_guard<std::mutex> lock(g_HandleMutex);
    ScriptingObject** table = g_HandleTable.load(std::memory_order_relaxed);
    if (table == nullptr)
    {
        table = ReserveTable();
        if (table == nullptr)
            return 0;
        // Release pairs with the acquire load in GetHandleTarget, which takes no lock.
        g_HandleTable.store(table, std::memory_order_release);
    }
    uint32_t handle;
    if (!g_FreeHandles.empty())
    {
        handle = g_FreeHandles.back();
        g_FreeHandles.pop_back();
    }
    else
    {
        if (g_NextHandle >= kMaximumHandles)
            return 0;
        handle = g_NextHandle++;
        if (handle >= g_RootedHandles)
        {
            // Handle 1 registers slots 0 to 4095, and handle 4096 the next 4096. Reused numbers
            // need no registration, as their slots are already roots.
            GC_add_roots(table + g_RootedHandles, table + g_RootedHandles + kRootRangeHandles);
            g_RootedHandles += kRootRangeHandles;
        }
    }
    table[handle] = target;
    ++g_LiveHandles;
    return handle;
}

void FreeHandle(uint32_t handle)
{
    std::lock_guard<std::mutex> lock(g_HandleMutex);
    ScriptingObject** table = g_HandleTable.load(std::memory_order_relaxed);
    // A slot that is already null is left alone, so freeing a number twice in a row does not list
    // it twice, which would give it to two owners.
    if (handle == 0 || handle >= g_NextHandle || table == nullptr || table[handle] == nullptr)
        return;
    table[handle] = nullptr;
    g_FreeHandles.push_back(handle);
    --g_LiveHandles;
}

uint32_t CountLiveHandles()
{
    std::lock_guard<std::mutex> lock(g_HandleMutex);
    return g_LiveHandles;
}

void CollectGarbage()
{
    GC_gcollect();
}

void EndFinalizerGeneration()
{
    g_RuntimeGeneration.fetch_add(1);
}

int32_t RunPendingFinalizers()
{
    // The count includes finalisers that RunFinalizer turned away for their generation.
    return GC_invoke_finalizers();
}

void ReportUnhandledException(ScriptingObject* exception)
{
    if (UnhandledExceptionHook* handler = ServiceSlot<UnhandledExceptionHook>::Get())
        handler(exception);
}
} // namespace script_runtime
