#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/TexEnv.h"

#include <cstdint>

constexpr int32_t kBuiltinPerObjectMatrixCount = 6;
constexpr int32_t kBuiltinFrameMatrixCount = 17;
constexpr int32_t kBuiltinVectorCount = 116;
constexpr int32_t kBuiltinTextureCount = 24;

// Indices the device itself writes, and those the rendering pipeline writes.
constexpr int32_t kBuiltinMatrixProjection = 1;
constexpr int32_t kBuiltinVectorLightPosition0 = 8;
constexpr int32_t kBuiltinVectorProjectionParams = 38;
constexpr int32_t kBuiltinVectorLODFade = 60;
// The six world-space clip planes of the camera, consecutive.
constexpr int32_t kBuiltinVectorCameraWorldClipPlanes0 = 89;

// The values engine code sets and GPU programs read by name.
struct BuiltinShaderValueBlock
{
    BuiltinShaderValueBlock();

    Vector4f vectors[kBuiltinVectorCount];
    Matrix4x4f matrices[kBuiltinFrameMatrixCount];
    // The built-in textures, in the form material property sheets keep their textures.
    Prismatica::TexEnv textures[kBuiltinTextureCount];
};

// Where a bound program reads one per-object matrix; location -1 when it does not.
struct BuiltinMatrixParam
{
    int32_t location = -1;
    uint16_t rowCount = 0;
    uint16_t columnCount = 0;
    int32_t constantBuffer = 0;
};

struct BuiltinMatrixParamSlots
{
    BuiltinMatrixParam params[kBuiltinPerObjectMatrixCount];
};

// The name tables: built once at the shader property registry's start and freed at its end.
void BuildBuiltinValueNameTables();
void FreeBuiltinValueNameTables();
// Exact, case-sensitive lookups; false when the name is not a built-in value of the kind.
bool LookupBuiltinMatrixName(const char* name, int32_t& index);
bool LookupBuiltinFrameMatrixName(const char* name, int32_t& index);
bool LookupBuiltinVectorName(const char* name, int32_t& index);
bool LookupBuiltinTextureName(const char* name, int32_t& index);
const char* GetBuiltinPerObjectMatrixName(int32_t index);
const char* GetBuiltinFrameMatrixName(int32_t index);
const char* GetBuiltinVectorName(int32_t index);
const char* GetBuiltinTextureName(int32_t index);
// Fills the entry of a per-object matrix name; false (nothing changed) for any other name.
bool SetBuiltinMatrixParamSlot(BuiltinMatrixParamSlots& slots, const char* name, int32_t location,
                               uint16_t rowCount, uint16_t columnCount, int32_t constantBuffer);

// Mesh vertex channels: 0 "VERTEX", 1 "NORMAL", 2 "COLOR", 3 to 6 "TEXCOORD" to "TEXCOORD3", 7 "TANGENT".
constexpr int32_t kVertexChannelCount = 8;
// The channel of a name in any ASCII letter case; -1 when it is none.
int32_t VertexChannelFromName(const char* name);

// Which mesh channel feeds each vertex input: 0 position, 1 colour, 2 normal, 3 an unnumbered texture
// coordinate, 4 to 11 texture coordinate sets 0 to 7, 12 to 27 generic attributes 0 to 15.
struct VertexInputMap
{
    static constexpr int32_t kInputCount = 28;

    void Clear();
    // Records the channel for the input (unless the input is -1) and marks the channel as used.
    void Set(int32_t channel, int32_t input);

    uint32_t inputMask = 0;
    uint32_t channelMask = 0;
    int8_t channels[kInputCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// Turns a rectangle with its origin at the bottom into one with its origin at the top of a target of the
// height, in place.
void FlipRectY(RectInt& rect, int32_t targetHeight);
