/*
 * Blows wind through the trees once a frame. CreateTreeWind installs a player loop hook that
 * passes the current time to the manager's Update, which sums the wind zones into a vector for
 * each requested tree and hands it to that tree's TreeWindState. Global winds get the directional
 * sum alone; local winds, whose storage comes from a fixed block pool, add the spherical zones
 * that reach their bounds. Update clears each request it serves, so updateRequested has to be set
 * again for the next frame.
 */
#include "Runtime/meshes/wind/TreeWindManager.h"

#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/time/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
constexpr float kSmallestWind = 1e-6f;
constexpr uint32_t kBlockAlignment = 8;

TreeWindManager* s_TreeWindManager = nullptr;
FixedBlockPool* s_LocalWindPool = nullptr;

// Adds up the squared distance by which the point lies outside the box on each axis; a point
// inside gives 0. A point 3 beyond in x and 4 below in y gives 9 + 16 = 25.
float SquaredDistanceToBox(const Vector3f& point, const AABB& box)
{
    const Vector3f low = box.GetMin();
    const Vector3f high = box.m_Center + box.m_Extent;
    float squared = 0.0f;
    for (const auto& [value, minimum, maximum] :
         {std::array{point.x, low.x, high.x}, std::array{point.y, low.y, high.y},
          std::array{point.z, low.z, high.z}})
    {
        const float outside = value < minimum ? minimum - value : (value > maximum ? value - maximum : 0.0f);
        squared += outside * outside;
    }
    return squared;
}

Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f();
}

// Sets the wind of a tree from the vector: its direction and length, or the tree's target direction with no
// strength when the vector is too short to give a direction; then advances it.
void DriveWind(TreeWindState& wind, const Vector3f& vector, double time)
{
    const float length = Magnitude(vector);
    if (length <= kSmallestWind)
        wind.SetDirectionAndStrength(wind.targetDirection, 0.0f);
    else
        wind.SetDirectionAndStrength(vector / length, length);
    // The transitions set above start at the tree's previous time, so this call already moves them
    // by the frame that has just passed.
    wind.Advance(true, time);
}

void UpdateTreeWindHook()
{
    Object* time = FindManagerInTable(kTimeManagerSlot);
    if (s_TreeWindManager != nullptr && time != nullptr)
        s_TreeWindManager->Update(static_cast<TimeManager*>(time)->GetCurTime());
}
} // namespace

const std::array<const char*, 17> kTreeWindPropertyNames = {
    "_ST_WindVector",      "_ST_WindGlobal",       "_ST_WindBranch",           "_ST_WindBranchTwitch",
    "_ST_WindBranchWhip",  "_ST_WindBranchAnchor", "_ST_WindBranchAdherences", "_ST_WindTurbulences",
    "_ST_WindLeaf1Ripple", "_ST_WindLeaf1Tumble",  "_ST_WindLeaf1Twitch",      "_ST_WindLeaf2Ripple",
    "_ST_WindLeaf2Tumble", "_ST_WindLeaf2Twitch",  "_ST_WindFrondRipple",      "_ST_WindAnimation",
    "_WindEnabled"};

const std::array<int32_t, 17>& GetTreeWindPropertyIds()
{
    static std::array<int32_t, 17> ids = []
    {
        std::array<int32_t, 17> none;
        none.fill(-1);
        return none;
    }();
    static bool interned = false;
    PropertyNameIds* names = ServiceSlot<PropertyNameIds>::Get();
    // The ids stay -1 until the name service exists and are then looked up once. The array itself
    // never moves, so a reference taken earlier sees the ids too.
    if (!interned && names != nullptr)
    {
        for (size_t index = 0; index < ids.size(); ++index)
            ids[index] = names->GetPropertyNameId(kTreeWindPropertyNames[index]);
        interned = true;
    }
    return ids;
}

std::list<TreeWindZone>& GetTreeWindZones()
{
    static std::list<TreeWindZone> zones;
    return zones;
}

Vector3f GetWindZoneContribution(int32_t mode, const AABB& bounds)
{
    Vector3f sum;
    // Three quarters of the way up the box: a center y of 5 and an extent of 5 span 0 to 10 and
    // give 7.5. Spherical wind blows from the zone towards this point.
    const Vector3f reference(bounds.m_Center.x, bounds.m_Center.y + 0.5f * bounds.m_Extent.y,
                             bounds.m_Center.z);
    for (const TreeWindZone& zone : GetTreeWindZones())
    {
        if (zone.mode != mode)
            continue;
        // A spherical zone counts in full or not at all. With radius 5, a box 3 away gives 1 -
        // 9/25 = 0.64 and counts; one 5 away gives 0 and does not. A zero radius never passes.
        if (mode == TreeWindZone::kDirectional)
            sum = sum + NormalizedOrZero(zone.forward) * zone.mainStrength;
        else if (1.0f - SquaredDistanceToBox(zone.position, bounds) / (zone.radius * zone.radius) > 0.0f)
            sum = sum + NormalizedOrZero(reference - zone.position) * zone.mainStrength;
    }
    return sum;
}

TreeWindManager::TreeWindManager() : m_GlobalWinds(kMemTerrain) {}

// Has to run while the pool still exists, since the winds' blocks go back to it.
TreeWindManager::~TreeWindManager()
{
    for (TreeLocalWind* wind : m_LocalWinds)
    {
        wind->~TreeLocalWind();
        s_LocalWindPool->Deallocate(wind);
    }
}

Vector3f TreeWindManager::GetGlobalWind()
{
    // During Update, m_LastUpdateTime still holds the previous update's time, so a sum fetched
    // since then is reused and an older one is replaced.
    if (!m_GlobalWindTime || *m_GlobalWindTime != m_LastUpdateTime)
    {
        m_GlobalWind = GetWindZoneContribution(TreeWindZone::kDirectional, AABB());
        m_GlobalWindTime = m_LastUpdateTime;
    }
    return m_GlobalWind;
}

void TreeWindManager::Update(double time)
{
    const Vector3f global = GetGlobalWind();
    for (TreeGlobalWindEntry& entry : m_GlobalWinds)
    {
        if (!entry.updateRequested)
        {
            // Keeps a skipped tree's clock current. Otherwise a tree left out for 5 seconds would
            // take a single 5 second step when next asked for.
            entry.wind.SetLastTime(time);
            continue;
        }
        DriveWind(entry.wind, global, time);
        entry.updateRequested = false;
    }
    for (TreeLocalWind* local : m_LocalWinds)
    {
        if (!local->updateRequested)
        {
            local->wind.SetLastTime(time);
            continue;
        }
        DriveWind(local->wind, global + GetWindZoneContribution(TreeWindZone::kSpherical, local->bounds),
                  time);
        local->updateRequested = false;
    }
    m_LastUpdateTime = time;
}

size_t TreeWindManager::AddGlobalWind()
{
    m_GlobalWinds.emplace_back();
    return m_GlobalWinds.size() - 1;
}

// Gives null when there is no pool or the pool has no block to give, so callers have to check.
TreeLocalWind* TreeWindManager::CreateLocalWind()
{
    void* block = s_LocalWindPool != nullptr ? s_LocalWindPool->Allocate() : nullptr;
    if (block == nullptr)
        return nullptr;
    auto* wind = new (block) TreeLocalWind();
    m_LocalWinds.push_back(wind);
    return wind;
}

void TreeWindManager::DestroyLocalWind(TreeLocalWind* wind)
{
    auto found = std::find(m_LocalWinds.begin(), m_LocalWinds.end(), wind);
    if (found == m_LocalWinds.end())
        return;
    m_LocalWinds.erase(found);
    wind->~TreeLocalWind();
    s_LocalWindPool->Deallocate(wind);
}

TreeWindManager* GetTreeWindManager()
{
    return s_TreeWindManager;
}

void CreateTreeWind()
{
    if (s_TreeWindManager != nullptr)
        return;
    // Rounds the size up to a multiple of 8: 13 bytes would give (13 + 7) / 8 * 8 = 16.
    constexpr uint32_t blockSize =
        (sizeof(TreeLocalWind) + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
    s_LocalWindPool = OXLEN_NEW(FixedBlockPool, kMemPoolAlloc, "TreeLocalWind", blockSize,
                                FixedBlockPool::kDefaultBubbleSize, kMemTerrain);
    s_TreeWindManager = OXLEN_NEW(TreeWindManager, kMemTerrain);
    GetModuleHooks().Set(kHookTreeWind, &UpdateTreeWindHook);
}

void DestroyTreeWind()
{
    if (s_TreeWindManager == nullptr)
        return;
    // The hook goes first so that no update meets a deleted manager, and the manager goes before
    // the pool that its destructor returns blocks to.
    GetModuleHooks().Set(kHookTreeWind, nullptr);
    OXLEN_DELETE(s_TreeWindManager, kMemTerrain);
    s_TreeWindManager = nullptr;
    OXLEN_DELETE(s_LocalWindPool, kMemPoolAlloc);
    s_LocalWindPool = nullptr;
    GetTreeWindZones().clear();
}
