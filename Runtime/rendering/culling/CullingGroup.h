#pragma once

// The native side of a script culling group. The engine's list of culling groups (bounding spheres with
// distance bands, tested for their target camera after its scene culling) is not built, so a group holds
// nothing yet and the engine makes none; the script side releases a group it holds with DestroyCullingGroup.
class CullingGroup
{
};

// Releases the group and its registration; null is ignored.
void DestroyCullingGroup(CullingGroup* group);
