#pragma once
#include <cstdint>

class PostLoadQueue;

// The lightmaps, GI systems and probes of additively loaded scenes, merged into the current scene's lightmap
// settings (slot 23) as each scene finishes loading and taken out again when it unloads; the GI runtime
// manager, when one is installed, is told of each change.
//
// Registered by StartLighting into the scene-awoken callbacks (after a loaded scene's objects woke) and the
// scene-unloaded callbacks; StopLighting removes them.
void RegisterLightmapSceneCallbacks();
void UnregisterLightmapSceneCallbacks();

// Load modes 1 and 5 merge the scene's own lightmap settings (from the queue's managers) into the current
// ones; every other mode makes the loaded scene the only one of the ranges. Then the GI manager loads the
// scene's GI data.
void OnSceneLoaded(int32_t sceneHandle, PostLoadQueue& queue, int32_t loadMode);
// Removes the scene's systems (the GI manager updates its systems) and lightmaps, and moves the lightmap
// indices of the renderers of the scenes loaded after it down by what was removed.
void OnSceneUnloaded(int32_t sceneHandle);
