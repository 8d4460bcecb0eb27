#pragma once
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/testsupport/serialization/ScopedBuiltinResources.h"

#include <cstdint>
#include <utility>
#include <vector>

// Shaders made in memory filed as objects of the built-in resource file (ScopedBuiltinResources), with the
// path IDs of the error and the clear shader.
class ScopedBuiltinShaders : public ScopedBuiltinResources
{
public:
    explicit ScopedBuiltinShaders(const std::vector<std::pair<int64_t, Shader*>>& shaders)
        : ScopedBuiltinResources(shaders)
    {
    }

    static constexpr int64_t kErrorShaderPathID = 17;
    static constexpr int64_t kClearShaderPathID = 68;
};
