#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstdint>

class MaterialPropertyBlock;

// What renderers, batching, the material animation binding and the command buffers do with the per-renderer
// property blocks, which live in the shaders library above rendering and which rendering holds by pointer
// only; installed by that library when it starts (ServiceSlot<PropertyBlockServices>). While none is
// installed no block can be made. Every function is pure; the tests' null base
// (Runtime/testsupport/rendering/NullRenderingServices.h) gives the answers the comments name for a missing
// library.
class PropertyBlockServices
{
public:
    // A new empty block under the label; null when none can be made (and without the materials library).
    virtual MaterialPropertyBlock* CreatePropertyBlock(MemoryLabel) = 0;
    // Frees a block CreatePropertyBlock made; null is ignored.
    virtual void DestroyPropertyBlock(MaterialPropertyBlock*) = 0;
    // Hands a block's values to the device for the next draw (GfxDevice::SetShaderProperties).
    virtual void SetPropertyBlockOnDevice(const MaterialPropertyBlock&) = 0;
    // By property name id: a block emptied, a vector or a float set in it, and its hash computed
    // (MaterialPropertyBlock::ComputeHash).
    virtual void ClearPropertyBlock(MaterialPropertyBlock&) = 0;
    virtual void SetPropertyBlockVector(MaterialPropertyBlock&, int32_t nameID, const Vector4f&) = 0;
    virtual void SetPropertyBlockFloat(MaterialPropertyBlock&, int32_t nameID, float) = 0;
    // A texture set in a block by device texture ID and dimension (MaterialPropertyBlock::SetTexture).
    virtual void SetPropertyBlockTexture(MaterialPropertyBlock&, int32_t nameID, int32_t dimension,
                                         int32_t textureID) = 0;
    virtual uint32_t ComputePropertyBlockHash(MaterialPropertyBlock&) = 0;
    // The material animation binding's operations, by property name id. One component (0-3) of a vector
    // entry written, the entry added zeroed when missing; an entry of another shape is kept and reported
    // "The material property is different from already stored property."
    // (MaterialPropertyBlock::SetVectorComponent). A colour component the same after the value went from
    // gamma to linear space in linear colour space (MaterialPropertyBlock::SetColorComponent).
    virtual void SetPropertyBlockVectorComponent(MaterialPropertyBlock&, int32_t nameID, int32_t component,
                                                 float value) = 0;
    virtual void SetPropertyBlockColorComponent(MaterialPropertyBlock&, int32_t nameID, int32_t component,
                                                float value) = 0;
    // A block's float or vector entry of the name; false when it holds none of that shape. A colour is the
    // vector with r, g and b back in gamma space in linear colour space (MaterialPropertyBlock::GetColor).
    virtual bool FindPropertyBlockFloat(const MaterialPropertyBlock&, int32_t nameID, float& value) = 0;
    virtual bool FindPropertyBlockVector(const MaterialPropertyBlock&, int32_t nameID, Vector4f& value) = 0;
    virtual bool FindPropertyBlockColor(const MaterialPropertyBlock&, int32_t nameID, ColorRGBA& color) = 0;
    // A recorded property block: the block's entries (four words each) then its values appended to the
    // words; the entry and value counts answered.
    virtual void WritePropertyBlockWords(const MaterialPropertyBlock&, dynamic_array<int32_t>& words,
                                         int32_t& entryCount, int32_t& valueCount) = 0;
    // The block emptied and filled again from recorded entries and values; an entry whose values lie outside
    // the recorded ones is left out.
    virtual void ReadPropertyBlockWords(MaterialPropertyBlock&, const int32_t* entries, int32_t entryCount,
                                        const int32_t* values, int32_t valueCount) = 0;

protected:
    ~PropertyBlockServices() = default;
};
