#pragma once
#include <cstddef>
#include <cstdint>

struct ActiveLight;
struct CullResults;
struct VisibleNode;

// The importance of a light for one visible renderer: its base importance, x 16 for a shadowed directional
// light, attenuated by 1 / (25 d^2 / range^2 + 1) for other lights (d from the light to the bounds centre),
// then +1000 for an important and -1000 for a not-important light.
float ObjectLightImportance(const ActiveLight& light, const VisibleNode& node);

// The fewest visible renderers a light list job takes: the node count / c, c = (lights x nodes + 499) / 500,
// so that a job handles about 500 renderer-light pairs; at least 1.
uint32_t ObjectLightMinimumNodesPerJob(size_t lightCount, size_t nodeCount);

// The per-object light lists of the visible renderers, in parallel jobs of about 500 renderer-light pairs
// (at least one renderer each), combined into the results' entries and offsets (one more offset than
// renderers, the last the entry count). Nothing without visible renderers or lights. The render loop waits
// for the light list fence.
void ScheduleObjectLightLists(CullResults& results);
