#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/shaders/prismatica/ParserState.h"
#include "Runtime/shaders/runtime/PassPropertyUses.h"
#include "Runtime/shaders/runtime/PassState.h"

#include <cstdint>

namespace Prismatica
{

enum PassKind : int32_t
{
    kPassNormal = 0,
    kPassGrab = 2,
};

// One pass of a sub-shader: a normal pass's programs and render state, or a grab pass. Shared by the
// sub-shaders that list it, each holding one reference; made with OXLEN_NEW under the shader label and
// destroyed by the last Release.
class Pass
{
public:
    Pass() = default;
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void AddReference() { ++referenceCount; }
    void Release();

    // The light mode of the LightMode tag (Always without one; an unknown text is reported and reads as
    // Always) and whether the RequireOptions tag asks for soft vegetation.
    void ReadLightMode();
    // Whether the running device can draw the pass. A normal pass without vertex or fragment program prints
    // why it is not.
    bool IsSupported() const;

    // Sets the pass up for a draw: a normal pass binds its variants and applies its render state, answering
    // the vertex variant's channel assignments. A grab pass answers null: it draws nothing, but copies the
    // picture of the camera being rendered (the camera list's current camera; nothing without one).
    const VertexInputMap* Apply(uint32_t key, const PropertySheet* material, const GlobalShaderState& global,
                                Shader* shader);

    // The value id of a tag of the pass; -1 when the pass has no such tag.
    int32_t GetTag(int32_t tagID) const;

    PassState state;
    // Upper-cased by the parser.
    EngineString name;
    int32_t kind = kPassNormal;
    int32_t referenceCount = 1;
    int32_t lightMode = 0;
    bool requiresSoftVegetation = false;
    ParserTags tags;
    // The property id of a named grab pass's texture; -1 for the unnamed one.
    int32_t grabTextureName = -1;
    PassPropertyUses usedProperties;
};

} // namespace Prismatica
