/*
 * Groups billboard assets by material so that they can be drawn together, and sets the camera
 * vectors their shaders read. Data enters through AcquireEntry as a copy in m_Entries;
 * UpdateBillboards compares that copy with the asset, places the entry in m_Groups and marks
 * changed groups dirty for the code that draws them. Entries and groups refer to each other by
 * index, so both links must change together, as AssignBillboardGroup and RemoveFromBillboardGroup
 * do. Two global callbacks drive this through s_Manager, one before a camera renders and one
 * before object clean-up. A released entry stays until either of them runs.
 */
#include "Runtime/meshes/billboards/BillboardBatchManager.h"

#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/services/MaterialValueServices.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr float kTwoPi = 6.2831855f;
// Squared length in the xz plane at or below which the camera axis gives no usable heading; 1e-6
// stands for a length of 0.001.
constexpr float kMinSquaredLength = 1e-6f;

BillboardBatchManager* s_Manager = nullptr;

// The 40 array properties a billboard group fills for its members: "_TreeInfo0"-3, "_TreeSize0"-3 and
// "_ImageTexCoords0"-31.
const std::vector<std::string>& ArrayPropertyNames()
{
    // Built on the first call and kept, so the strings are joined once however many keys are
    // computed.
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> list;
        for (int32_t member = 0; member < BillboardGroup::kMaxMembers; ++member)
            list.push_back("_TreeInfo" + std::to_string(member));
        for (int32_t member = 0; member < BillboardGroup::kMaxMembers; ++member)
            list.push_back("_TreeSize" + std::to_string(member));
        for (int32_t image = 0; image < BillboardGroup::kMaxImages; ++image)
            list.push_back("_ImageTexCoords" + std::to_string(image));
        return list;
    }();
    return names;
}

void BillboardCameraCallback(Camera& camera)
{
    // s_Manager is still null while the constructor runs, because the callbacks are registered
    // before the new manager is assigned.
    if (s_Manager != nullptr)
        s_Manager->OnCameraRender(camera);
}

void RemoveUnusedBillboardsCallback()
{
    if (s_Manager != nullptr)
        s_Manager->RemoveUnusedBillboards();
}

bool FaceCameraPosition()
{
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && quality->GetCurrent().billboardsFaceCameraPosition;
}
} // namespace

// Writes the zeros into the material itself and does not put the former values back. Without the
// material service the key is 0.
uint32_t GetBillboardMaterialKey(Material& material)
{
    MaterialValueServices* materials = ServiceSlot<MaterialValueServices>::Get();
    if (materials == nullptr)
        return 0;
    for (const std::string& name : ArrayPropertyNames())
        materials->SetMaterialColor(material, PropertyNameIdOf(name.c_str()),
                                    ColorRGBA(0.0f, 0.0f, 0.0f, 0.0f));
    return materials->ComputeMaterialCRC(material);
}

uint32_t ComputeBillboardDataHash(const BillboardData& data)
{
    // The raw bytes of the floats are hashed, so 0.0 and -0.0 count as a change although they
    // compare equal. UpdateBillboards then merely copies the data once more.
    uint32_t crc = CRC32Begin();
    crc = CRC32Update(crc, &data.width, sizeof(float));
    crc = CRC32Update(crc, &data.height, sizeof(float));
    crc = CRC32Update(crc, &data.bottom, sizeof(float));
    crc = CRC32Update(crc, data.imageTexCoords.data(), data.imageTexCoords.size() * sizeof(Vector4f));
    crc = CRC32Update(crc, data.imageRotated.data(), data.imageRotated.size());
    return CRC32Done(crc);
}

void SetBillboardCameraProperties(MaterialPropertyBlock& block, Camera& camera)
{
    PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get();
    if (materials == nullptr)
        return;
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f forward(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    // A forward axis of (0, 0, 1) gives the tangent (-1, 0, 0) and, below, the normal (0, 0, 1):
    // the normal is the forward axis flattened into the xz plane.
    Vector3f tangent(-forward.z, 0.0f, forward.x);
    // Looking straight up or down leaves almost nothing in the xz plane, and normalising that
    // would divide by a length near 0. The camera's x axis stands in.
    if (tangent.x * tangent.x + tangent.z * tangent.z <= kMinSquaredLength)
        tangent = Vector3f(cameraToWorld.Get(0, 0), cameraToWorld.Get(1, 0), cameraToWorld.Get(2, 0));
    else
        tangent = Normalize(tangent);
    const Vector3f normal = Normalize(Vector3f(tangent.z, 0.0f, -tangent.x));
    // This is the heading of the forward axis, atan2(forward.z, forward.x): 0 along +x and pi/2
    // along +z. Along -z atan2 answers -pi/2, which the next step turns into 3 pi/2.
    float angle = std::atan2(-tangent.x, tangent.z);
    if (angle < 0.0f)
        angle += kTwoPi;
    materials->SetPropertyBlockVector(block, PropertyNameIdOf("_BillboardTangent"),
                                      Vector4f(tangent.x, tangent.y, tangent.z, 0.0f));
    materials->SetPropertyBlockVector(block, PropertyNameIdOf("_BillboardNormal"),
                                      Vector4f(normal.x, normal.y, normal.z, 0.0f));
    materials->SetPropertyBlockFloat(block, PropertyNameIdOf("_CameraXZAngle"), angle);
}

BillboardBatchManager::BillboardBatchManager() : m_EntryHandles(kMemRenderer), m_GroupHandles(kMemRenderer)
{
    GetGlobalCallbacks().Register(kBeforeCameraRenderCallbacks, &BillboardCameraCallback);
    GetGlobalCallbacks().Register(kBeforeObjectCleanupCallbacks, &RemoveUnusedBillboardsCallback);
}

BillboardBatchManager::~BillboardBatchManager()
{
    GetGlobalCallbacks().Unregister(kBeforeObjectCleanupCallbacks, &RemoveUnusedBillboardsCallback);
    GetGlobalCallbacks().Unregister(kBeforeCameraRenderCallbacks, &BillboardCameraCallback);
    // The block goes back to the service that made it, which outlives the shaders' stop (the meshes stop
    // after the shaders).
    if (m_CameraProperties != nullptr)
        m_CameraPropertiesOwner->DestroyPropertyBlock(m_CameraProperties);
}

// Several users of one asset share one entry. An entry released to 0 but not yet removed is found
// here as well and goes on with its group and data. A new entry may grow m_Entries, so references
// from GetEntry do not outlast this call.
int32_t BillboardBatchManager::AcquireEntry(int32_t assetID)
{
    for (size_t index = 0; index < m_Entries.size(); ++index)
    {
        // Freed slots stay in the vector with asset 0, so an ID of 0 must not match them.
        if (m_Entries[index].asset == assetID && assetID != 0)
        {
            ++m_Entries[index].useCount;
            return static_cast<int32_t>(index);
        }
    }
    const uint32_t index = m_EntryHandles.AllocateIndex();
    if (index >= m_Entries.size())
        m_Entries.resize(index + 1);
    BillboardEntry& record = m_Entries[index];
    // The slot may have served another asset before; its old group, fence and checksum must not
    // carry over.
    record = BillboardEntry{};
    record.asset = assetID;
    record.useCount = 1;
    if (const BillboardData* data = m_Assets != nullptr ? m_Assets->FindBillboardData(assetID) : nullptr)
        record.data = *data;
    return static_cast<int32_t>(index);
}

void BillboardBatchManager::ReleaseEntry(int32_t entry)
{
    BillboardEntry& record = m_Entries[static_cast<size_t>(entry)];
    // Nothing is freed here, and a release beyond the last use leaves the counter at 0.
    if (record.useCount > 0)
        --record.useCount;
}

void BillboardBatchManager::SetEntryFence(int32_t entry, uint32_t fence)
{
    m_Entries[static_cast<size_t>(entry)].cpuFence = fence;
}

void BillboardBatchManager::SetGroupObjects(int32_t group, int32_t first, int32_t second)
{
    m_Groups[static_cast<size_t>(group)].ownedObjects[0] = first;
    m_Groups[static_cast<size_t>(group)].ownedObjects[1] = second;
}

void BillboardBatchManager::ClearGroupDirty(int32_t group)
{
    m_Groups[static_cast<size_t>(group)].dirty[0] = false;
    m_Groups[static_cast<size_t>(group)].dirty[1] = false;
}

int32_t BillboardBatchManager::ImagesOfOtherMembers(const BillboardGroup& group, int32_t entry) const
{
    int32_t images = 0;
    for (int32_t member : group.members)
        if (member != -1 && member != entry)
            images += m_Entries[static_cast<size_t>(member)].data.GetImageCount();
    return images;
}

// Passing -1 as the entry asks whether the group has any member at all.
bool BillboardBatchManager::SharesGroup(const BillboardGroup& group, int32_t entry) const
{
    return std::any_of(std::begin(group.members), std::end(group.members),
                       [entry](int32_t member) { return member != -1 && member != entry; });
}

void BillboardBatchManager::MarkDirty(BillboardGroup& group)
{
    group.dirty[0] = true;
    group.dirty[1] = true;
}

// Must run before an entry's data is overwritten, since a device batch may still be reading it.
// Clearing the fence spares a second wait for the same batch.
void BillboardBatchManager::WaitForFence(BillboardEntry& entry)
{
    if (entry.cpuFence != 0)
        GetGfxDevice().WaitOnCPUFence(entry.cpuFence);
    entry.cpuFence = 0;
}

// The entry must be in no group yet: it goes into a free slot without a search for an older place.
// The images, the material and the checksum come from the entry's copy, not from the asset, so
// UpdateBillboards can still see that the asset has moved on.
bool BillboardBatchManager::AssignBillboardGroup(int32_t entry)
{
    BillboardEntry& record = m_Entries[static_cast<size_t>(entry)];
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    Material* material = materials != nullptr ? materials->FindMaterial(record.data.material) : nullptr;
    const int32_t images = record.data.GetImageCount();
    if (material == nullptr || images < 1)
        return false;
    if (images > BillboardGroup::kMaxImages)
    {
        ErrorStringObject(
            Format("Tree has too many billboard images (max %d).", BillboardGroup::kMaxImages).c_str(),
            record.asset);
        return false;
    }
    const uint32_t key = GetBillboardMaterialKey(*material);
    int32_t chosen = -1;
    for (size_t group = 0; group < m_Groups.size() && chosen == -1; ++group)
    {
        const BillboardGroup& candidate = m_Groups[group];
        const bool hasFreeSlot = std::find(std::begin(candidate.members), std::end(candidate.members), -1) !=
                                 std::end(candidate.members);
        // Freed groups remain in m_Groups with key 0 and no members. Taking one of those here
        // would use an index that m_GroupHandles counts as free.
        const bool inUse = SharesGroup(candidate, -1);
        // Members holding 8 and 16 images leave room for 8 more (24 + 8 = 32), while an entry with
        // 12 would make 36 and is passed over.
        if (inUse && candidate.materialKey == key && hasFreeSlot &&
            ImagesOfOtherMembers(candidate, entry) + images <= BillboardGroup::kMaxImages)
            chosen = static_cast<int32_t>(group);
    }
    if (chosen == -1)
    {
        chosen = static_cast<int32_t>(m_GroupHandles.AllocateIndex());
        if (static_cast<size_t>(chosen) >= m_Groups.size())
            m_Groups.resize(static_cast<size_t>(chosen) + 1);
        m_Groups[static_cast<size_t>(chosen)] = BillboardGroup{};
        m_Groups[static_cast<size_t>(chosen)].materialKey = key;
    }
    BillboardGroup& group = m_Groups[static_cast<size_t>(chosen)];
    MarkDirty(group);
    *std::find(std::begin(group.members), std::end(group.members), -1) = entry;
    record.group = chosen;
    record.checksum = ComputeBillboardDataHash(record.data);
    return true;
}

// Does nothing but reset the entry's fields when it has no group, so callers need not check first.
void BillboardBatchManager::RemoveFromBillboardGroup(int32_t entry)
{
    BillboardEntry& record = m_Entries[static_cast<size_t>(entry)];
    if (record.group != -1)
    {
        BillboardGroup& group = m_Groups[static_cast<size_t>(record.group)];
        // The remaining members keep their slots. Instances name their entry by slot number, so
        // closing the gap would point them at another member.
        std::replace(std::begin(group.members), std::end(group.members), entry, -1);
        if (SharesGroup(group, -1))
            MarkDirty(group);
        else
        {
            // The IDs may no longer resolve to an object, hence the check before destroying.
            for (int32_t owned : group.ownedObjects)
                if (Object* object = DereferencePPtr<Object>(owned))
                    DestroySingleObject(object);
            group = BillboardGroup{};
            // The index is read from the record, so this has to come before record.group is reset
            // below.
            m_GroupHandles.FreeIndex(static_cast<uint32_t>(record.group));
        }
    }
    record.checksum = 0;
    record.group = -1;
}

// Runs for each entry in use: group it if needed, check key and facing, check the image count,
// then refresh the copy. The group pointer is fetched again after each regrouping, because
// AssignBillboardGroup may choose another group and may also resize m_Groups.
void BillboardBatchManager::UpdateBillboards()
{
    const bool face = FaceCameraPosition();
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    for (size_t index = 0; index < m_Entries.size(); ++index)
    {
        const int32_t entry = static_cast<int32_t>(index);
        BillboardEntry& record = m_Entries[index];
        if (record.asset == 0)
            continue;
        // An entry that cannot be grouped now is tried again at the next update.
        if (record.group == -1 && !AssignBillboardGroup(entry))
            continue;
        const BillboardData* asset =
            m_Assets != nullptr ? m_Assets->FindBillboardData(record.asset) : nullptr;
        if (asset == nullptr)
        {
            RemoveFromBillboardGroup(entry);
            continue;
        }

        Material* material = materials != nullptr ? materials->FindMaterial(asset->material) : nullptr;
        const uint32_t key = material != nullptr ? GetBillboardMaterialKey(*material) : 0;
        BillboardGroup* group = &m_Groups[static_cast<size_t>(record.group)];
        if (key != group->materialKey || face != m_LastFaceCameraPosition)
        {
            if (SharesGroup(*group, entry))
            {
                RemoveFromBillboardGroup(entry);
                if (!AssignBillboardGroup(entry))
                    continue;
                group = &m_Groups[static_cast<size_t>(record.group)];
            }
            else
            {
                // The sole member keeps its group, and with it the objects the group owns; only
                // the key and the drawing data are renewed.
                group->materialKey = key;
                MarkDirty(*group);
            }
        }
        const int32_t images = asset->GetImageCount();
        if (images != record.data.GetImageCount() &&
            ImagesOfOtherMembers(*group, entry) + images > BillboardGroup::kMaxImages)
        {
            RemoveFromBillboardGroup(entry);
            if (!AssignBillboardGroup(entry))
                continue;
            group = &m_Groups[static_cast<size_t>(record.group)];
        }
        const uint32_t checksum = ComputeBillboardDataHash(*asset);
        // Vertices and indices are copied along with the hashed fields, so the copy always comes
        // from one state of the asset.
        if (checksum != record.checksum)
        {
            MarkDirty(*group);
            record.checksum = checksum;
            WaitForFence(record);
            record.data = *asset;
        }
    }
    // Stored after the loop so that every entry is compared with the previous setting; stored
    // earlier, the first entry alone would see the change.
    m_LastFaceCameraPosition = face;
}

// Entries are marked free in place and the vector never shrinks, so the indices held by other
// users stay valid.
void BillboardBatchManager::RemoveUnusedBillboards()
{
    for (size_t index = 0; index < m_Entries.size(); ++index)
    {
        BillboardEntry& record = m_Entries[index];
        if (record.asset == 0 || record.useCount != 0)
            continue;
        RemoveFromBillboardGroup(static_cast<int32_t>(index));
        // An asset of 0 marks the slot as free for UpdateBillboards and AcquireEntry.
        record.asset = 0;
        WaitForFence(record);
        record.data = BillboardData{};
        m_EntryHandles.FreeIndex(static_cast<uint32_t>(index));
    }
}

// Unused entries go first, so the update spends no work on them and their group slots can be taken
// again. Both steps run even when the property block service is absent.
void BillboardBatchManager::OnCameraRender(Camera& camera)
{
    RemoveUnusedBillboards();
    UpdateBillboards();
    PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get();
    if (materials == nullptr)
        return;
    if (m_CameraProperties == nullptr)
    {
        m_CameraProperties = materials->CreatePropertyBlock(kMemRenderer);
        // Remembered because the destructor must hand the block back to this service, whichever
        // one the slot holds by then.
        m_CameraPropertiesOwner = materials;
    }
    if (m_CameraProperties == nullptr)
        return;
    materials->ClearPropertyBlock(*m_CameraProperties);
    SetBillboardCameraProperties(*m_CameraProperties, camera);
    // The hash covers the values just set, so it has to be computed last.
    materials->ComputePropertyBlockHash(*m_CameraProperties);
}

void CreateBillboardBatchManager()
{
    if (s_Manager == nullptr)
        s_Manager = OXLEN_NEW(BillboardBatchManager, kMemRenderer);
}

void DestroyBillboardBatchManager()
{
    OXLEN_DELETE(s_Manager, kMemRenderer);
    // With the pointer back at null, the callbacks and GetBillboardBatchManager see no manager,
    // and a later create makes a new one.
    s_Manager = nullptr;
}

BillboardBatchManager* GetBillboardBatchManager()
{
    return s_Manager;
}
