#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <atomic>

class Object;

// The progress of a load, supplied by the caller of the persistent manager's load operations: every object
// of the load advances it by one and is handed to the callbacks.
struct ProgressCounter
{
    struct Callback
    {
        void (*function)(Object* object, void* data);
        void* data;
    };

    // May be null. The load steps on its thread while the main thread reads the progress, so it is atomic.
    std::atomic<float>* destination = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float current = 0.0f;
    dynamic_array<Callback> callbacks;

    // current = min(current + 1, total); the destination gets current x scale / total (1 when total is 0).
    void Step();
    void CallCallbacks(Object* object) const;
};
