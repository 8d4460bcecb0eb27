#pragma once
#include "Runtime/foundation/containers/HandlePool.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>
#include <vector>

class Camera;
class Material;
class MaterialPropertyBlock;
class PropertyBlockServices;

// The billboard data of a tree asset, copied into each entry: the polygon's size (width, bottom, height), one
// texture rectangle and rotated flag per pre-rendered image, the polygon's vertices and 16-bit indices and
// the material drawing it (an instance ID).
struct BillboardData
{
    float width = 0.0f;
    float bottom = 0.0f;
    float height = 0.0f;
    std::vector<Vector4f> imageTexCoords;
    std::vector<uint8_t> imageRotated;
    std::vector<Vector2f> vertices;
    std::vector<uint16_t> indices;
    int32_t material = 0;

    int32_t GetImageCount() const { return static_cast<int32_t>(imageTexCoords.size()); }
};

// Where the manager finds the billboard data of an asset by instance ID; null when the asset is missing or
// is no billboard asset. The billboard asset and the renderer that draws the groups give it.
class BillboardAssets
{
public:
    virtual ~BillboardAssets() = default;
    virtual const BillboardData* FindBillboardData(int32_t assetID) = 0;
};

// One billboard asset in use: its data copy, the CPU fence of the last device batch that read the copy (0:
// none), the copy's checksum and its group (-1: none). The entry stays while its use counter is not 0.
struct BillboardEntry
{
    int32_t asset = 0;
    int32_t useCount = 0;
    BillboardData data;
    uint32_t cpuFence = 0;
    uint32_t checksum = 0;
    int32_t group = -1;
};

// Entries whose materials agree, drawn together: up to four members with up to 32 images in all, the two
// objects the group's drawing owns (instance IDs, destroyed with the group) and two dirty flags.
struct BillboardGroup
{
    static constexpr int32_t kMaxMembers = 4;
    static constexpr int32_t kMaxImages = 32;

    uint32_t materialKey = 0;
    int32_t ownedObjects[2] = {0, 0};
    bool dirty[2] = {true, true};
    int32_t members[kMaxMembers] = {-1, -1, -1, -1};
};

// One instance of a billboard batch (32 bytes): its position, a word whose top byte is the group member
// index of its entry, and four further words its vertices carry.
struct BillboardInstance
{
    float position[3];
    uint32_t member;
    uint32_t words[4];
};
static_assert(sizeof(BillboardInstance) == 32);

// The shader keyword of billboards that face the camera's position rather than its plane.
inline constexpr const char* kBillboardFaceCameraPositionKeyword = "BILLBOARD_FACE_CAMERA_POS";

// Keeps one entry per billboard asset in use, puts entries of one material key into groups and, before every
// camera renders, refreshes them and fills a property block with the camera-facing vectors billboard shaders
// read ("_BillboardTangent", "_BillboardNormal", "_CameraXZAngle"). Made by the meshes library's start;
// construction registers the camera callback (kBeforeCameraRenderCallbacks) and the clean-up
// (kBeforeObjectCleanupCallbacks), destruction removes both. Materials and property blocks are reached
// through rendering's material and property block seams.
class BillboardBatchManager
{
public:
    BillboardBatchManager();
    ~BillboardBatchManager();
    BillboardBatchManager(const BillboardBatchManager&) = delete;
    BillboardBatchManager& operator=(const BillboardBatchManager&) = delete;

    void SetAssets(BillboardAssets* assets) { m_Assets = assets; }

    // The entry of the asset with its use counter raised (for an asset not in use a new entry with a copy of
    // its data and no group); its index.
    int32_t AcquireEntry(int32_t assetID);
    // Lowers the entry's use counter; the next RemoveUnusedBillboards frees it at 0.
    void ReleaseEntry(int32_t entry);

    // Puts the entry into the first group of its material key with a free slot and room for its images, or
    // into a new group; false when its material does not resolve, it has no image, or more than 32 ("Tree has
    // too many billboard images (max 32)." with the asset as context).
    bool AssignBillboardGroup(int32_t entry);
    // Takes the entry out of its group; a group left empty destroys its objects and is freed.
    void RemoveFromBillboardGroup(int32_t entry);
    // Groups the entries without one and brings every entry's key, group and data copy up to date with its
    // asset and the quality level's billboardsFaceCameraPosition.
    void UpdateBillboards();
    // Frees every entry whose use counter is 0.
    void RemoveUnusedBillboards();
    // The camera's refresh: unused entries freed, the others updated, the camera properties set again.
    void OnCameraRender(Camera& camera);

    const BillboardEntry& GetEntry(int32_t entry) const { return m_Entries[static_cast<size_t>(entry)]; }
    const BillboardGroup& GetGroup(int32_t group) const { return m_Groups[static_cast<size_t>(group)]; }
    // What the drawing of a group records: the fence of the device batch that read an entry's data, the
    // group's objects (destroyed when it empties), and that the group's drawing data is up to date.
    void SetEntryFence(int32_t entry, uint32_t fence);
    void SetGroupObjects(int32_t group, int32_t first, int32_t second);
    void ClearGroupDirty(int32_t group);
    // The camera properties; null before the first camera callback or without the materials library.
    MaterialPropertyBlock* GetCameraProperties() const { return m_CameraProperties; }

private:
    int32_t ImagesOfOtherMembers(const BillboardGroup& group, int32_t entry) const;
    bool SharesGroup(const BillboardGroup& group, int32_t entry) const;
    void MarkDirty(BillboardGroup& group);
    void WaitForFence(BillboardEntry& entry);

    HandlePool m_EntryHandles;
    std::vector<BillboardEntry> m_Entries;
    HandlePool m_GroupHandles;
    std::vector<BillboardGroup> m_Groups;
    MaterialPropertyBlock* m_CameraProperties = nullptr;
    PropertyBlockServices* m_CameraPropertiesOwner = nullptr;
    bool m_LastFaceCameraPosition = false;
    BillboardAssets* m_Assets = nullptr;
};

// The material key of grouping: the material's CRC after its 40 array properties ("_TreeInfo0"-3,
// "_TreeSize0"-3, "_ImageTexCoords0"-31) were set to (0, 0, 0, 0), so that materials differing only there
// share a key.
uint32_t GetBillboardMaterialKey(Material& material);
// CRC-32 over width, height, bottom, the image rectangles and the rotated flags.
uint32_t ComputeBillboardDataHash(const BillboardData& data);
// The camera-facing vectors of the camera into the block: "_BillboardTangent" (the camera's forward axis
// turned a quarter about y in the xz plane, or its x axis when it looks straight up or down),
// "_BillboardNormal" and "_CameraXZAngle" (0 to 2 pi).
void SetBillboardCameraProperties(MaterialPropertyBlock& block, Camera& camera);

// Made by StartMeshes after the vertex format manager, destroyed by StopMeshes; null outside.
void CreateBillboardBatchManager();
void DestroyBillboardBatchManager();
BillboardBatchManager* GetBillboardBatchManager();
