#pragma once
#include "script_api/math/Vector3.h"

namespace OxlenEngine
{
struct Transform;
}

namespace Morrowcart
{
// The flight of a notice on scaled frame time: towards its shown position at twice the start-to-shown offset
// per second while fly-in time is left, at the shown position while hold time is left, back at the same speed
// while fly-out time is left; each frame runs only the first phase with time left. False while it flies, true
// once every phase is used up.
bool StepNoticeFlight(OxlenEngine::Transform* transform, OxlenEngine::Vector3 start,
                      OxlenEngine::Vector3 shown, float& flyIn, float& hold, float& flyOut);
} // namespace Morrowcart
