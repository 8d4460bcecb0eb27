#pragma once
#include <cstdint>

struct RenderLoopContext;

// One run of the camera's image effect chain into the final target (render texture instance ID, 0 the
// screen): after the opaque objects or at the end of the frame. A camera drawing straight into the back
// buffer first copies its pixel rectangle into the run's source.
void RenderImageEffects(RenderLoopContext& context, int32_t finalTarget, bool afterOpaque);
