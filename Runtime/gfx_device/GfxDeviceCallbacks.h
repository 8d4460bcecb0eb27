#pragma once
#include "Runtime/objects/callbacks/GlobalCallbacks.h"

// The graphics layer's own three callback arrays (functions without arguments), empty when the program
// starts. Modules register in them at their start and unregister at their stop; nothing in this program
// runs them.
struct GfxDeviceCallbacks
{
    static constexpr int32_t kArrayCount = 3;
    // The array of functions that let go of everything their module keeps on the device (the canvases'
    // batch buffers), so that it is made again at the module's next use.
    static constexpr int32_t kReleaseDeviceResources = 0;

    CallbackArray arrays[kArrayCount];
};

GfxDeviceCallbacks& GetGfxDeviceCallbacks();
