#pragma once

struct CullResults;
struct RenderLoopContext;

// Fills the context's opaque (queue up to 2500) and transparent queues with one entry per visible renderer
// and material slot, in the order of the visible nodes; renderers that only cast shadows are left out, as
// are slots the results' replacement has no sub-shader for. Reads the context's world-to-camera matrix,
// camera position and sort-along-view flag.
void BuildRenderQueues(RenderLoopContext& context, const CullResults& results);
