#pragma once

// Scene loading's view of the player: the build settings' scene list, the level clock, the quality settings,
// the after-scene-load steps and the renderers' update. Installed by InitializeEngineRuntime, removed by
// CleanupEngineRuntime.
void InstallPlayerSceneLoadServices();
void RemovePlayerSceneLoadServices();
