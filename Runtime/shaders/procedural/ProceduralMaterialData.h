#pragma once
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/shaders/procedural/SubstanceInput.h"
#include "Runtime/shaders/procedural/SubstanceOutputRecord.h"

#include <cstdint>
#include <vector>

struct SubstanceLinkedData;
class SubstancePackageData;
class PixelImage;

// Bits of ProceduralMaterialData::m_Flags; their values are stored.
enum SubstanceMaterialFlags : uint32_t
{
    kSubstanceLegacyLoadingBehavior = 0x1,
    kSubstanceAnimated = 0x4,
    kSubstanceSharedTextures = 0x8,
    kSubstanceFixedSizeAndSeed = 0x20,
    kSubstanceGenerateOnRequest = 0x40,
    kSubstancePackageLinkedData = 0x80,
    kSubstanceBroken = 0x800,
    kSubstanceIsReadable = 0x1000,
    kSubstanceNewlyLinked = 0x8000,
    kSubstanceCacheWritten = 0x10000,
    kSubstanceCacheInvalid = 0x20000,
};

// Loading behaviours (m_LoadingBehavior).
enum SubstanceLoadingBehavior : int32_t
{
    kSubstanceLoadNothing = 0,
    kSubstanceLoadGenerate = 1,
    kSubstanceLoadGenerateAlso = 2,
    kSubstanceLoadBaked = 3,
    kSubstanceLoadCached = 4,
    kSubstanceLoadCachedOnRequest = 5,
};

// The record of one image input: the texture's instance ID and the 48-byte block the kit takes as the input's
// value. The block's first 32 bytes are the kit's; its last two 8-byte words are the record's own image copy
// and pixel buffer, freed with the record. A copy takes the ID and the first 32 bytes, without image copy or
// buffer.
class SubstanceImageInput
{
public:
    static constexpr size_t kBlockSize = 48;
    static constexpr size_t kKitBytes = 32;

    SubstanceImageInput() = default;
    SubstanceImageInput(const SubstanceImageInput& other);
    SubstanceImageInput& operator=(const SubstanceImageInput& other);
    SubstanceImageInput(SubstanceImageInput&& other) noexcept;
    SubstanceImageInput& operator=(SubstanceImageInput&& other) noexcept;
    ~SubstanceImageInput();

    int32_t textureID = 0;

    const uint8_t* GetBlock() const { return m_Block; }
    uint8_t* GetKitBytes() { return m_Block; }
    PixelImage* GetImageCopy() const;
    uint8_t* GetBuffer() const;
    // Takes ownership, freeing what was held.
    void AdoptImageCopy(PixelImage* image);
    // A buffer of the Substance label.
    void AdoptBuffer(uint8_t* buffer);
    void ReleaseImageCopy();

private:
    void ReleaseOwned();
    void CopyFrom(const SubstanceImageInput& other);
    void MoveFrom(SubstanceImageInput& other);

    alignas(8) uint8_t m_Block[kBlockSize] = {};
};

// Everything the processing thread needs of a procedural material, copied whole into every request (the
// snapshot): value semantics, the linked data and package data counted, image inputs copied without their
// image copies and buffers.
struct ProceduralMaterialData
{
    ProceduralMaterialData() = default;
    ProceduralMaterialData(const ProceduralMaterialData& other);
    ProceduralMaterialData& operator=(const ProceduralMaterialData& other);
    ~ProceduralMaterialData();

    int32_t materialID = 0;
    SubstanceLinkedData* linkedData = nullptr;
    SubstancePackageData* packageData = nullptr;
    EngineString m_PrototypeName;
    uint32_t m_Flags = 0;
    std::vector<SubstanceInput> m_Inputs;
    std::vector<SubstanceImageInput> imageInputs;
    std::vector<SubstanceOutputRecord> outputs;
    Hash128 m_Hash = {};
    int32_t m_LoadingBehavior = kSubstanceLoadGenerate;

    // Holds a new reference (or none for null) in place of the current one.
    void SetLinkedData(SubstanceLinkedData* data);
    void SetPackageData(SubstancePackageData* data);
    // Drops both references.
    void ReleaseShared();
    // Frees the image copy of every image input.
    void ReleaseImageCopies();
    bool HasFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
};
