#pragma once
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/renderer/Renderer.h"

class Material;

// A camera's own sky (class 45): while enabled and given a material, the camera draws its sky with that
// material instead of the render settings' one. Stored form, after the behaviour's: "m_CustomSkybox".
class Skybox final : public Behaviour
{
    OXLEN_CLASS(Skybox, Behaviour)

public:
    Skybox(MemoryLabel label, ObjectCreationMode mode);

    OXLEN_DECLARE_TRANSFER

    // The material, resolved through the shader seam; null when it names none.
    Material* GetMaterial() const;
    void SetMaterialID(int32_t materialID) { m_CustomSkybox.SetInstanceID(materialID); }

    void AddToManager() override {}
    void RemoveFromManager() override {}

private:
    PPtr<PendingMaterial> m_CustomSkybox;
};

void RegisterSkyboxClass();
