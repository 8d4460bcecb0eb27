#include "Runtime/text/TextFrameCount.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/delayedcalls/FrameClocks.h"

int32_t GetTextFrameCount()
{
    const FrameClocks* clocks = ServiceSlot<FrameClocks>::Get();
    return clocks != nullptr ? clocks->GetFrameCount() : 0;
}
