#pragma once

namespace Prismatica
{

// Writes the time and colour-space built-in vectors of the device ("_Time", "_SinTime", "_CosTime",
// "_PiTime", "oxlen_DeltaTime", the colour-space constants). A negative time takes the time manager's game
// time of the frame; the deltas are the time manager's, clamped to [0.005, 0.2] (0 without a time manager).
// Nothing without a graphics device.
void SetShaderTimeValues(float time);

} // namespace Prismatica
