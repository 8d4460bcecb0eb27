#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine::Rendering
{
// The script side's record of a renderer's reflection probe blend. The engine looks the class up when its
// script engine starts and reads nothing of it: it holds no fields.
struct ReflectionProbeBlendInfo
{
};

void RegisterReflectionProbeBlendInfo(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine::Rendering
