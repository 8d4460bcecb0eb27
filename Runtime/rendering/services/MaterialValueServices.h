#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

class Material;
class Object;

// What renderers, billboard batching, the material animation binding and the shadow collection read and
// write of a material's values, and the renderers' own materials; the materials live in the shaders library
// above rendering, which installs this when it starts (ServiceSlot<MaterialValueServices>). While none is
// installed no material resolves. Every function is pure; the tests' null base
// (Runtime/testsupport/rendering/NullRenderingServices.h) gives the answers the comments name for a missing
// library.
class MaterialValueServices
{
public:
    // Material::GetInstantiatedMaterial: the owner's own instance of the material (loaded if needed), a copy
    // named after it with " (Instance)" appended and owned by the owner, or the material itself when it
    // already is the owner's instance. Instance IDs; 0 when the material does not resolve.
    virtual int32_t GetInstantiatedMaterial(int32_t materialID, Object& owner) = 0;
    // The built-in material made from the shader named "Standard" (the error shader when that shader is
    // missing); its instance ID.
    virtual int32_t GetStandardMaterial() = 0;
    // Billboard batching's operations, by property name id: Material::SetColor and Material::ComputeCRC.
    virtual void SetMaterialColor(Material&, int32_t nameID, const ColorRGBA&) = 0;
    virtual uint32_t ComputeMaterialCRC(Material&) = 0;
    // Material::HasProperty (of any kind), Material::GetFloat, and the material's vector value as scripts
    // read it (a gamma-flagged colour in gamma space); 0 for a value of another kind.
    virtual bool MaterialHasProperty(Material&, int32_t nameID) = 0;
    virtual float GetMaterialFloat(Material&, int32_t nameID) = 0;
    virtual Vector4f GetMaterialVector(Material&, int32_t nameID) = 0;
    // FastPropertyName::InitByNameHash: the id of the interned name whose CRC-32, masked to its low 28 bits,
    // is the key; -1 when none is (and without the materials library).
    virtual int32_t FindPropertyNameByHash(uint32_t key) = 0;
    // A texture of the material known only by its device texture ID (a shadow map), with its dimension and
    // size.
    virtual void SetMaterialDeviceTexture(Material&, const char* name, int32_t textureID, int32_t dimension,
                                          int32_t width, int32_t height) = 0;

protected:
    ~MaterialValueServices() = default;
};
