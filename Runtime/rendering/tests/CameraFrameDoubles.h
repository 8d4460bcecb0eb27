#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <cstdint>

// A shell reporting as many displays as a test asks (one by default).
class DisplaysShell : public QuietShellBridge
{
public:
    int32_t DisplayCount() override { return displays; }

    int32_t displays = 1;
};

// What a camera reaches beside the rendering library, installed while it exists: the shell and the doubles of
// the shader and texture seams. A fixture derives from it to reach them by name.
struct CameraFrameDoubles
{
    DisplaysShell shell;
    ScopedService<ShellBridge> installedShell{&shell};
    FakeShaderServices shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    FakeTextureServices textures;
    ScopedPipelineTextureServices installedTextures{&textures};
};
