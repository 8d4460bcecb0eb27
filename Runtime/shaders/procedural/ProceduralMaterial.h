#pragma once
#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/procedural/ProceduralMaterialData.h"
#include "Runtime/shaders/procedural/ProceduralTexture.h"

#include <cstdint>
#include <string_view>

// The package asset a procedural material names. Its class is not among this system's classes: references to
// it are stored and remapped, never resolved as objects (SubstancePackageData.h finds its data).
struct SubstanceArchive
{
    static constexpr const char* kClassName = "SubstanceArchive";
};

// A material whose textures the Substance kit produces at run time from a package (class 185): the textures
// that receive its outputs, its inputs, and the data record copied into every request.
//
// Stored form after the material's: "m_Width", "m_Height" ("int"; a root of version 2 or less holds one
// "m_MaximumSize" for both), "m_GenerateMipmaps" ("bool", aligned), "m_Textures" (a "vector" of
// "PPtr<ProceduralTexture>"), "m_Flags" ("unsigned int"), "m_LoadingBehavior" ("int"), "m_SubstancePackage"
// ("PPtr<SubstanceArchive>"), "m_Inputs" (a "vector" of "SubstanceInput"), "m_PrototypeName" ("string",
// aligned), "m_AnimationUpdateRate" ("int"), "m_Hash" ("Hash128").
class ProceduralMaterial : public Material
{
    OXLEN_CLASS(ProceduralMaterial, Material)

public:
    ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    OXLEN_DECLARE_TRANSFER

    // A new material under the label (alignment 16): registered, reset, then awoken with the mode.
    static ProceduralMaterial* Produce(AwakeFromLoadMode mode, MemoryLabel label);

    // Releases the linked data after the material's clean-up.
    void CleanupBeforeDestroy() override;
    // Binds the package and textures, resolves the alpha sources, asks for a generation under loading
    // behaviours 1, 2 and 4, and joins the animated materials when animated.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override {}

    // Asks for new textures from the current inputs; a copy still sharing its source's textures first makes
    // its own and relinks.
    void RequestGeneration();
    // Checks and stores the value; nothing on a broken material. The caller asks for generation.
    void SetInputValue(SubstanceInput& input, const SubstanceValue& value);
    // SetInputValue on the first input of that name; nothing when there is none.
    void SetInputValueByName(const char* name, const SubstanceValue& value);
    // Sets "$time" and asks for generation once the update rate (milliseconds) has passed since the last
    // update, or at once when the time went back.
    void UpdateAnimation(float time);
    // The renderer's copy: the same textures (shared until its first generation request), inputs, package
    // and settings, without linked data.
    ProceduralMaterial* Clone() const;
    // Every live procedural material's textures unloaded and generated (or uploaded from baked data) again.
    static void ReloadAll(bool unload, bool load);
    // A request came back: its snapshot becomes the data record, but the material's current input values win.
    void ApplyWorkerData(const ProceduralMaterialData& snapshot);
    // Drops the linked package and the package data; every input needs applying again.
    void ReleaseLinkedData();
    // The kit handle of the linked data, or null.
    SubstanceKit::Handle* GetKitHandle() const;

    ProceduralMaterialData& GetData() { return m_Data; }
    const ProceduralMaterialData& GetData() const { return m_Data; }
    int32_t GetProcessingCount() const { return m_ProcessingCount; }
    void AdjustProcessingCount(int32_t change) { m_ProcessingCount += change; }
    const dynamic_array<PPtr<ProceduralTexture>>& GetTextures() const { return m_Textures; }
    void SetTextures(const dynamic_array<PPtr<ProceduralTexture>>& textures) { m_Textures = textures; }
    int32_t GetPackageID() const { return m_SubstancePackage.GetInstanceID(); }
    void SetPackageID(int32_t instanceID) { m_SubstancePackage.SetInstanceID(instanceID); }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    bool GetGenerateMipmaps() const { return m_GenerateMipmaps; }
    int32_t GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int32_t rate) { m_AnimationUpdateRate = rate; }
    float GetLastAnimationTime() const { return m_LastAnimationTime; }
    int32_t GetLoadCounterAtCreation() const { return m_LoadCounterAtCreation; }

private:
    // Connects the data record to the package, the image inputs' textures and the output textures; a
    // missing texture list, texture or (unless behaviour 3) package makes the material broken.
    void BindPackageAndTextures();
    // An output with an alpha source usage and no alpha-source package id takes the package id of the first
    // output of that usage.
    void ResolveAlphaSources();
    void TakeOwnTexturesAndRelink();
    void MarkInputsNeedApply();
    bool IsLazyLoading() const;
    template <typename TransferFunction> void TransferSizes(TransferFunction& transfer);

    int32_t m_ProcessingCount = 0;
    PPtr<SubstanceArchive> m_SubstancePackage;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    dynamic_array<PPtr<ProceduralTexture>> m_Textures{kMemSubstance};
    ProceduralMaterialData m_Data;
    int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0;
    int32_t m_LoadCounterAtCreation = 0;
};

// Registers class 185 (tests register it in their own class set; the engine does not).
void RegisterProceduralMaterialClass();
