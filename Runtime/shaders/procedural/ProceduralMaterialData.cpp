#include "Runtime/shaders/procedural/ProceduralMaterialData.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstancePackageData.h"
#include "Runtime/textures/image/PixelImage.h"

#include <cstring>

namespace
{
constexpr size_t kImageCopyWord = 32;
constexpr size_t kBufferWord = 40;

template <typename T> T* ReadWord(const uint8_t* block, size_t offset)
{
    T* pointer = nullptr;
    std::memcpy(&pointer, block + offset, sizeof(pointer));
    return pointer;
}

template <typename T> void WriteWord(uint8_t* block, size_t offset, T* pointer)
{
    std::memcpy(block + offset, &pointer, sizeof(pointer));
}
} // namespace

static_assert(sizeof(void*) <= 8);

SubstanceImageInput::SubstanceImageInput(const SubstanceImageInput& other)
{
    CopyFrom(other);
}

SubstanceImageInput& SubstanceImageInput::operator=(const SubstanceImageInput& other)
{
    if (this != &other)
    {
        ReleaseOwned();
        CopyFrom(other);
    }
    return *this;
}

SubstanceImageInput::SubstanceImageInput(SubstanceImageInput&& other) noexcept
{
    MoveFrom(other);
}

SubstanceImageInput& SubstanceImageInput::operator=(SubstanceImageInput&& other) noexcept
{
    if (this != &other)
    {
        ReleaseOwned();
        MoveFrom(other);
    }
    return *this;
}

SubstanceImageInput::~SubstanceImageInput()
{
    ReleaseOwned();
}

void SubstanceImageInput::CopyFrom(const SubstanceImageInput& other)
{
    textureID = other.textureID;
    std::memset(m_Block, 0, sizeof(m_Block));
    std::memcpy(m_Block, other.m_Block, kKitBytes);
}

void SubstanceImageInput::MoveFrom(SubstanceImageInput& other)
{
    textureID = other.textureID;
    std::memcpy(m_Block, other.m_Block, sizeof(m_Block));
    std::memset(other.m_Block + kKitBytes, 0, kBlockSize - kKitBytes);
}

PixelImage* SubstanceImageInput::GetImageCopy() const
{
    return ReadWord<PixelImage>(m_Block, kImageCopyWord);
}

uint8_t* SubstanceImageInput::GetBuffer() const
{
    return ReadWord<uint8_t>(m_Block, kBufferWord);
}

void SubstanceImageInput::AdoptImageCopy(PixelImage* image)
{
    ReleaseImageCopy();
    WriteWord(m_Block, kImageCopyWord, image);
}

void SubstanceImageInput::AdoptBuffer(uint8_t* buffer)
{
    OXLEN_FREE(kMemSubstance, GetBuffer());
    WriteWord(m_Block, kBufferWord, buffer);
}

void SubstanceImageInput::ReleaseImageCopy()
{
    OXLEN_DELETE(GetImageCopy(), kMemSubstance);
    WriteWord<PixelImage>(m_Block, kImageCopyWord, nullptr);
}

void SubstanceImageInput::ReleaseOwned()
{
    ReleaseImageCopy();
    AdoptBuffer(nullptr);
}

ProceduralMaterialData::ProceduralMaterialData(const ProceduralMaterialData& other)
    : materialID(other.materialID), m_PrototypeName(other.m_PrototypeName), m_Flags(other.m_Flags),
      m_Inputs(other.m_Inputs), imageInputs(other.imageInputs), outputs(other.outputs), m_Hash(other.m_Hash),
      m_LoadingBehavior(other.m_LoadingBehavior)
{
    SetLinkedData(other.linkedData);
    SetPackageData(other.packageData);
}

ProceduralMaterialData& ProceduralMaterialData::operator=(const ProceduralMaterialData& other)
{
    if (this == &other)
        return *this;
    materialID = other.materialID;
    SetLinkedData(other.linkedData);
    SetPackageData(other.packageData);
    m_PrototypeName = other.m_PrototypeName;
    m_Flags = other.m_Flags;
    m_Inputs = other.m_Inputs;
    imageInputs = other.imageInputs;
    outputs = other.outputs;
    m_Hash = other.m_Hash;
    m_LoadingBehavior = other.m_LoadingBehavior;
    return *this;
}

ProceduralMaterialData::~ProceduralMaterialData()
{
    ReleaseShared();
}

void ProceduralMaterialData::SetLinkedData(SubstanceLinkedData* data)
{
    if (data != nullptr)
        data->AddOwner();
    if (linkedData != nullptr)
        linkedData->ReleaseOwner();
    linkedData = data;
}

void ProceduralMaterialData::SetPackageData(SubstancePackageData* data)
{
    if (data != nullptr)
        data->AddReference();
    if (packageData != nullptr)
        packageData->Release();
    packageData = data;
}

void ProceduralMaterialData::ReleaseShared()
{
    SetLinkedData(nullptr);
    SetPackageData(nullptr);
}

void ProceduralMaterialData::ReleaseImageCopies()
{
    for (SubstanceImageInput& input : imageInputs)
        input.ReleaseImageCopy();
}
