#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/delegates/Delegate.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// One visibility change of a culling group's sphere, as the native side writes it: the sphere's index, then
// its previous and its new state.
struct CullingGroupEvent
{
    int32_t m_Index;
    uint8_t m_PrevState;
    uint8_t m_ThisState;
};
static_assert(sizeof(CullingGroupEvent) == 8);

// CullingGroup.StateChanged: a handler of one event record.
struct CullingGroupStateChanged : Delegate
{
    void Invoke(CullingGroupEvent sphere);
};

// A culling group: the object holds the native group, which Dispose releases; a group collected without
// Dispose reports the failure from its finaliser. The native side hands its events to SendEvents.
struct CullingGroup : ScriptingObject
{
    void* m_Ptr;
    CullingGroupStateChanged* m_OnStateChanged;

    void Finalize();
    // Calls the state-changed callback once for each of the count 8-byte records at the address, reading
    // the callback again before each; a null group, or a callback cleared during the delivery, raises
    // System.NullReferenceException. Nothing without a callback or for a count of 0 or less.
    static void SendEvents(CullingGroup* group, intptr_t eventsAddress, int32_t count);

    // Bindings.
    void Dispose();
    void FinalizerFailure();
};

void RegisterCullingGroup(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
