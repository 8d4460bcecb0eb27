/*
 * Drives a procedural material from loading to generated textures. Binding fills the data record
 * with the package, image inputs and output textures, and generation requests are then queued from
 * that record. Results return through ApplyWorkerData, which replaces the record but keeps the
 * live input values. A clone shares its source's textures until its first generation request,
 * which gives it its own and queues a link instead of a generation. The flags in the record carry
 * the broken, shared and animated states between these steps.
 */
#include "Runtime/shaders/procedural/ProceduralMaterial.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstancePackageData.h"
#include "Runtime/shaders/procedural/SubstanceRequests.h"
#include "Runtime/textures/Texture2D.h"

#include <cstring>

namespace
{
// Flags a copy drops from its source before it sets its own.
constexpr uint32_t kFlagsNotCopied =
    kSubstanceSharedTextures | kSubstanceFixedSizeAndSeed | kSubstancePackageLinkedData;
} // namespace

ProceduralMaterial::ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode)
    : Material(label, mode), m_LoadCounterAtCreation(GetSubstanceLoadCounter())
{
}

ProceduralMaterial::~ProceduralMaterial() = default;

ProceduralMaterial* ProceduralMaterial::Produce(AwakeFromLoadMode mode, MemoryLabel label)
{
    auto* material =
        static_cast<ProceduralMaterial*>(ProduceObject(kClassID, 0, label, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    // Reset has to run before the awakening, which already reads the loading behaviour, the flags
    // and the texture list.
    material->Reset();
    material->AwakeFromLoad(mode);
    return material;
}

void ProceduralMaterial::CleanupBeforeDestroy()
{
    Super::CleanupBeforeDestroy();
    ReleaseLinkedData();
}

bool ProceduralMaterial::IsLazyLoading() const
{
    return m_Data.m_LoadingBehavior == kSubstanceLoadNothing ||
           m_Data.m_LoadingBehavior == kSubstanceLoadCachedOnRequest;
}

void ProceduralMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Set before anything is queued; ReleaseLinkedData later uses this ID to remove the material
    // from the users of the kit handle.
    m_Data.materialID = GetInstanceID();
    BindPackageAndTextures();
    ResolveAlphaSources();
    if (!IsLazyLoading())
    {
        // Assigned, not incremented: whatever the count was, awakening leaves exactly the one
        // request queued here.
        m_ProcessingCount = 1;
        QueueSubstanceGeneration(*this, false);
    }
    if (m_Data.HasFlag(kSubstanceAnimated))
        AddSubstanceAnimatedMaterial(*this);
}

void ProceduralMaterial::BindPackageAndTextures()
{
    if (m_Textures.empty())
    {
        m_Data.m_Flags |= kSubstanceBroken;
        return;
    }
    SubstancePackageData* package = FindSubstancePackageData(m_SubstancePackage.GetInstanceID());
    if (package != nullptr)
    {
        // The reference that came with the lookup is given back once the record has been handed
        // the package.
        m_Data.SetPackageData(package);
        package->Release();
    }
    else
    {
        m_SubstancePackage.SetInstanceID(0);
        // Baked materials go on binding without a package; under every other behaviour its absence
        // ends the binding before any output record is filled.
        if (m_Data.m_LoadingBehavior != kSubstanceLoadBaked)
        {
            m_Data.m_Flags |= kSubstanceBroken;
            return;
        }
        m_Data.SetPackageData(nullptr);
    }
    // Image textures are packed in input order, skipping the other types: inputs of float, image,
    // float, image fill entries 0 and 1. The list grows when needed but is not shortened here.
    size_t imageCount = 0;
    for (SubstanceInput& input : m_Data.m_Inputs)
    {
        if (input.internalType != kInternalTypeImage)
            continue;
        const Texture2D* texture = input.value.texture;
        if (texture == nullptr)
            input.value.texture.SetInstanceID(0);
        if (m_Data.imageInputs.size() <= imageCount)
            m_Data.imageInputs.resize(imageCount + 1);
        m_Data.imageInputs[imageCount++].textureID = texture != nullptr ? texture->GetInstanceID() : 0;
    }
    // Record i describes texture i. The first missing texture ends the loop, so later records stay
    // unfilled and later textures get no owner from this call.
    m_Data.outputs.resize(m_Textures.size());
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture = m_Textures[i];
        if (texture == nullptr)
        {
            m_Textures[i].SetInstanceID(0);
            m_Data.outputs[i] = SubstanceOutputRecord::FromTexture(nullptr);
            m_Data.m_Flags |= kSubstanceBroken;
            return;
        }
        m_Data.outputs[i] = SubstanceOutputRecord::FromTexture(texture);
        texture->SetOwningMaterial(this);
    }
}

void ProceduralMaterial::ResolveAlphaSources()
{
    for (SubstanceOutputRecord& record : m_Data.outputs)
    {
        // The high 32 bits of the alpha source UID hold the package id and the low 32 bits are
        // preserved. With a source package id of 7 and low bits of 0x10, the result is
        // 0x0000000700000010. A nonzero high half counts as resolved and is left alone.
        if (record.AlphaSource == 0 || (record.m_AlphaSourceUID >> 32) != 0)
            continue;
        for (const SubstanceOutputRecord& source : m_Data.outputs)
        {
            if (source.Type != record.AlphaSource)
                continue;
            record.m_AlphaSourceUID =
                (uint64_t(source.GetPackageUID()) << 32) | (record.m_AlphaSourceUID & 0xFFFFFFFFu);
            break;
        }
    }
}

void ProceduralMaterial::RequestGeneration()
{
    ++m_ProcessingCount;
    // Generating into shared textures would also change the source material's, so the copy gets
    // its own textures first. That path queues a link and returns without queuing a generation
    // here.
    if (m_Data.HasFlag(kSubstanceSharedTextures))
    {
        TakeOwnTexturesAndRelink();
        return;
    }
    if (IsWorldPlaying() && m_Data.m_LoadingBehavior == kSubstanceLoadBaked)
        return;
    QueueSubstanceGeneration(*this, false);
}

// A texture that no longer exists cannot be copied (its record and usage mode are gone): its entry stays
// empty, and binding the textures afterwards makes the material broken.
void ProceduralMaterial::TakeOwnTexturesAndRelink()
{
    // Cleared first, so the next request takes the ordinary path. A baked material in a playing
    // world stops below and goes on using the same texture objects.
    m_Data.m_Flags &= ~uint32_t(kSubstanceSharedTextures);
    if (IsWorldPlaying() && m_Data.m_LoadingBehavior == kSubstanceLoadBaked)
        return;
    for (PPtr<ProceduralTexture>& entry : m_Textures)
    {
        const ProceduralTexture* source = entry;
        entry = source != nullptr ? ProceduralTexture::CloneForMaterial(*source, this) : nullptr;
    }
    // The records still describe the source's textures at this point, so binding must follow the
    // cloning and come before the link is queued. Marking the inputs makes all of them apply
    // again.
    MarkInputsNeedApply();
    BindPackageAndTextures();
    if (IsLazyLoading())
        m_Data.m_Flags |= kSubstanceGenerateOnRequest;
    QueueSubstanceLink(*this);
}

void ProceduralMaterial::MarkInputsNeedApply()
{
    for (SubstanceInput& input : m_Data.m_Inputs)
        input.flags |= kInputNeedsApply;
}

void ProceduralMaterial::UpdateAnimation(float time)
{
    if (m_AnimationUpdateRate < 1)
        return;
    // With a rate of 42 and a last update at 1.0, a time of 1.03 returns early, while 1.05 passes
    // 1.042 and updates. A time of 0.5 updates too, being earlier than the last. A NaN time fails
    // both comparisons and returns.
    if (!(time < m_LastAnimationTime || time > m_LastAnimationTime + float(m_AnimationUpdateRate / 1000.0)))
        return;
    m_LastAnimationTime = time;
    SubstanceValue value;
    value.scalar[0] = time;
    SetInputValueByName("$time", value);
    RequestGeneration();
}

ProceduralMaterial* ProceduralMaterial::Clone() const
{
    ProceduralMaterial* copy = Produce(kAwakeCloned, kMemBaseObject);
    if (copy == nullptr)
        return nullptr;
    copy->m_SubstancePackage = m_SubstancePackage;
    copy->m_Data.m_PrototypeName = m_Data.m_PrototypeName;
    copy->m_Width = m_Width;
    copy->m_Height = m_Height;
    copy->m_GenerateMipmaps = m_GenerateMipmaps;
    copy->m_Textures = m_Textures;
    copy->m_AnimationUpdateRate = m_AnimationUpdateRate;
    copy->m_Data.m_Inputs = m_Data.m_Inputs;
    // Produce awakens the copy while its texture list is still empty, which marks it broken.
    // Assigning the flags here replaces that mark with the source's state, and must come before
    // the binding below, which may set the flag anew.
    copy->m_Data.m_Flags =
        (m_Data.m_Flags & ~kFlagsNotCopied) | kSubstanceSharedTextures | kSubstancePackageLinkedData;
    copy->m_Data.SetPackageData(m_Data.packageData);
    copy->m_Data.m_LoadingBehavior = m_Data.m_LoadingBehavior;
    copy->BindPackageAndTextures();
    return copy;
}

void ProceduralMaterial::ReloadAll(bool unload, bool load)
{
    dynamic_array<Object*> objects(kMemTempAlloc);
    FindObjectsOfClass(kClassID, objects, true);
    if (objects.empty())
        return;
    // Requests in flight must finish before the textures and records they work on are unloaded or
    // queued again.
    WaitForSubstanceCompletion();
    for (Object* object : objects)
    {
        auto& material = static_cast<ProceduralMaterial&>(*object);
        bool reload = load;
        if (unload)
            for (const PPtr<ProceduralTexture>& entry : material.m_Textures)
            {
                ProceduralTexture* texture = entry;
                if (texture == nullptr)
                    continue;
                // Only textures whose pixels were uploaded are unloaded. A single existing texture
                // in another state cancels the reload of the whole material, though its uploaded
                // textures are still unloaded.
                const int32_t state = texture->GetOutputRecord().uploadState;
                if (state == kUploadBaked || state == kUploadGenerated)
                {
                    texture->ResetUploadedSize();
                    texture->UnloadFromGfxDevice(false);
                }
                else
                    reload = false;
            }
        if (!reload || !load)
            continue;
        // Baked materials upload the data their textures already hold; the others have to generate
        // it again.
        if (material.m_Data.m_LoadingBehavior == kSubstanceLoadBaked)
        {
            for (const PPtr<ProceduralTexture>& entry : material.m_Textures)
                if (ProceduralTexture* texture = entry)
                    texture->UploadToGfxDevice();
        }
        else
            material.RequestGeneration();
    }
    WaitForSubstanceCompletion();
}

void ProceduralMaterial::ApplyWorkerData(const ProceduralMaterialData& snapshot)
{
    // Saved before the record is overwritten, since values may have been set while the request
    // ran. Only values are restored, by index and up to the shorter list; input flags come from
    // the snapshot.
    const std::vector<SubstanceInput> current = m_Data.m_Inputs;
    m_Data = snapshot;
    const size_t common = std::min(current.size(), m_Data.m_Inputs.size());
    for (size_t i = 0; i < common; ++i)
        m_Data.m_Inputs[i].value = current[i].value;
    // Each record is passed to its texture, found by instance ID; records of textures that no
    // longer exist are skipped. The device pixel flag then follows the texture's uploaded width,
    // not the snapshot.
    for (SubstanceOutputRecord& record : m_Data.outputs)
    {
        ProceduralTexture* texture = DereferencePPtr<ProceduralTexture>(record.textureID);
        if (texture == nullptr)
            continue;
        texture->TakeRecord(record);
        record.hasDevicePixels = texture->GetUploadedWidth() != 0;
    }
}

void ProceduralMaterial::ReleaseLinkedData()
{
    // The handle is reached through the linked data, so its user must be removed before
    // ReleaseShared drops that data.
    if (m_Data.linkedData != nullptr)
        RemoveSubstanceHandleUser(m_Data.linkedData->handle, m_Data.materialID);
    m_Data.ReleaseShared();
    MarkInputsNeedApply();
}

SubstanceKit::Handle* ProceduralMaterial::GetKitHandle() const
{
    return m_Data.linkedData != nullptr ? m_Data.linkedData->handle : nullptr;
}

void RegisterProceduralMaterialClass()
{
    RegisterClassOf<ProceduralMaterial>();
}
