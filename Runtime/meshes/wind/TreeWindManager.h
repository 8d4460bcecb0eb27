#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/meshes/wind/TreeWindState.h"

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

// A wind zone as the tree wind reads it: where it is, the way it blows (its transform's forward axis), its
// mode (0 directional, 1 spherical), its radius and its main strength. The wind zone component keeps its
// entry of the list up to date.
struct TreeWindZone
{
    static constexpr int32_t kDirectional = 0;
    static constexpr int32_t kSpherical = 1;

    Vector3f position;
    Vector3f forward{0.0f, 0.0f, 1.0f};
    int32_t mode = kDirectional;
    float radius = 0.0f;
    float mainStrength = 0.0f;
};

// The process's wind zones, made on first use and emptied when the meshes stop.
std::list<TreeWindZone>& GetTreeWindZones();

// A tree that feels the spherical zones around its bounds as well as the global wind.
struct TreeLocalWind
{
    AABB bounds;
    TreeWindState wind;
    bool updateRequested = false;
};

// A tree following the global wind only.
struct TreeGlobalWindEntry
{
    TreeWindState wind;
    bool updateRequested = false;
};

// The sum over the zones of the mode reaching the bounds of their direction times their main strength.
Vector3f GetWindZoneContribution(int32_t mode, const AABB& bounds);

// Advances every tree's wind once a frame (the player loop's tree wind hook) from the directional zones'
// global wind and, for local winds, the spherical zones around them; only the winds asked for are advanced.
class TreeWindManager
{
public:
    TreeWindManager();
    ~TreeWindManager();
    TreeWindManager(const TreeWindManager&) = delete;
    TreeWindManager& operator=(const TreeWindManager&) = delete;

    void Update(double time);
    // The directional zones' sum, computed again only when the last update's time has changed.
    Vector3f GetGlobalWind();

    // A new global-wind tree; its index.
    size_t AddGlobalWind();
    TreeGlobalWindEntry& GetGlobalWindEntry(size_t index) { return m_GlobalWinds[index]; }
    // A local wind from the pool, and its return.
    TreeLocalWind* CreateLocalWind();
    void DestroyLocalWind(TreeLocalWind* wind);

private:
    dynamic_array<TreeGlobalWindEntry> m_GlobalWinds;
    std::vector<TreeLocalWind*> m_LocalWinds;
    Vector3f m_GlobalWind;
    std::optional<double> m_GlobalWindTime;
    double m_LastUpdateTime = -1.0;
};

// The manager between the meshes' start and stop (null outside).
TreeWindManager* GetTreeWindManager();
// The meshes' start: the local wind pool, the manager and the player loop's tree wind hook; and the stop.
void CreateTreeWind();
void DestroyTreeWind();

// The tree shaders' wind values in the order of the outputs (the fifteen vectors), then the animation pair
// and the enabled flag, and their property name ids (interned on first use; -1 without the shaders).
extern const std::array<const char*, 17> kTreeWindPropertyNames;
const std::array<int32_t, 17>& GetTreeWindPropertyIds();
