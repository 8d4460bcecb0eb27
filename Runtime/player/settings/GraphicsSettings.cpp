/*
 * Stores the shader choices of the deferred render paths and turns them into work for the shader
 * service. The warm-up and the render path material both resolve a stored reference first, hand
 * the service an instance ID, and do nothing while no shader service is installed. Registering the
 * class also ties the rendering service's camera list to the class's start and cleanup callbacks.
 */
#include "Runtime/player/settings/GraphicsSettings.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/player/services/RenderingServices.h"
#include "Runtime/player/services/ShaderServices.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

namespace
{
void CreateRenderCameraList()
{
    if (RenderingServices* rendering = ServiceSlot<RenderingServices>::Get())
        rendering->CreateRenderCameraList();
}

void DestroyRenderCameraList()
{
    if (RenderingServices* rendering = ServiceSlot<RenderingServices>::Get())
        rendering->DestroyRenderCameraList();
}
} // namespace

GraphicsSettings::GraphicsSettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_AlwaysIncludedShaders(label), m_PreloadedShaders(label)
{
}

void GraphicsSettings::ResetOnAdd()
{
    Super::ResetOnAdd();
    // Only the modes are set here; the shader references and both shader lists are not touched by
    // these steps.
    m_Deferred.m_Mode = 1;
    m_DeferredReflections.m_Mode = 1;
    m_LegacyDeferred.m_Mode = 1;
}

template <typename TransferFunction> void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    // The names and their order are the stored format, so a renamed or moved line no longer
    // matches data already written.
    transfer.Transfer(m_Deferred, "m_Deferred");
    transfer.Transfer(m_DeferredReflections, "m_DeferredReflections");
    transfer.Transfer(m_LegacyDeferred, "m_LegacyDeferred");
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
    transfer.Transfer(m_PreloadedShaders, "m_PreloadedShaders");
}

OXLEN_DEFINE_TRANSFER(GraphicsSettings)

void GraphicsSettings::WarmUpPreloadedShaders()
{
    ShaderServices* shaders = ServiceSlot<ShaderServices>::Get();
    if (shaders == nullptr)
        return;
    for (const PPtr<PendingShaderVariantCollection>& collection : m_PreloadedShaders)
    {
        // The resolved object itself is not used: the lookup only filters out dead references, and
        // the service gets the ID.
        if (DereferencePPtr(collection.GetInstanceID()) != nullptr)
            shaders->WarmUpShaderVariantCollection(collection.GetInstanceID());
    }
}

void GetCustomRenderPathMaterial(const BuiltinShaderSettings& settings, int32_t& materialSlot, int32_t passes)
{
    ShaderServices* shaders = ServiceSlot<ShaderServices>::Get();
    const int32_t shaderID = settings.m_Shader.GetInstanceID();
    if (shaders == nullptr || DereferencePPtr(shaderID) == nullptr)
        return;
    const int32_t shaderPasses = shaders->CountActivePasses(shaderID);
    // A negative count ends the call without a message. With passes 3, a count of 2 is reported
    // below, 3 goes on and -1 is silent.
    if (shaderPasses < 0)
        return;
    if (shaderPasses < passes)
    {
        ErrorStringObject(
            Format("This custom render path shader needs to have at least %i passes.", passes).c_str(),
            shaderID);
        return;
    }
    // Once the slot is filled its material is reused: a changed shader is set on it rather than a
    // second material being made.
    if (materialSlot == 0)
        materialSlot = shaders->CreateMaterial(shaderID, kRenderPathMaterialHideFlags);
    else if (shaders->GetMaterialShader(materialSlot) != shaderID)
        shaders->SetMaterialShader(materialSlot, shaderID);
}

GraphicsSettings& GetGraphicsSettings()
{
    return static_cast<GraphicsSettings&>(GetManagerFromTable(kGraphicsSettingsSlot));
}

GraphicsSettings* FindGraphicsSettings()
{
    return static_cast<GraphicsSettings*>(FindManagerInTable(kGraphicsSettingsSlot));
}

void RegisterGraphicsSettingsClass()
{
    RegisterClassOf<GraphicsSettings>(&CreateRenderCameraList, nullptr, &DestroyRenderCameraList);
}
