/*
 * Advances a load's progress object by object and passes objects to callbacks.
 */
#include "Runtime/serialization/persistent/ProgressCounter.h"

#include <algorithm>

void ProgressCounter::Step()
{
    current = std::min(current + 1.0f, total);
    // With scale 0.5 and total 4, the second step stores 0.25.
    if (destination != nullptr)
        destination->store(total == 0.0f ? 1.0f : current * scale / total, std::memory_order_relaxed);
}

void ProgressCounter::CallCallbacks(Object* object) const
{
    for (const Callback& callback : callbacks)
        callback.function(object, callback.data);
}
