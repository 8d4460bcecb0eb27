/*
 * Registers the field-less ReflectionProbeBlendInfo as a value type, so that it can be found by
 * name.
 */
#include "script_api/graphics/ReflectionProbeBlendInfo.h"

#include "Platform/script_runtime/Registration.h"

namespace OxlenEngine::Rendering
{
void RegisterReflectionProbeBlendInfo(script_runtime::ImageBuilder& image)
{
    image.ValueType<ReflectionProbeBlendInfo>("OxlenEngine.Rendering", "ReflectionProbeBlendInfo");
}
} // namespace OxlenEngine::Rendering
