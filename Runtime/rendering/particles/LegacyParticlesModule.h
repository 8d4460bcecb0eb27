#pragma once

// The legacy particle system as an engine module. Its registration (from the module list at the top) adds
// InitLegacyParticlesModule to the engine's module-creation list, nothing to do before creation, and the
// removal of the after-load callback to the destruction list; the creation stores UpdateAllEmitters as the
// player loop's particle hook and runs it again after every scene load (the after-scene-load callbacks).
void RegisterLegacyParticlesModule();
// The reverse: the module's functions leave the lists.
void UnregisterLegacyParticlesModule();
void InitLegacyParticlesModule();

// One frame of every active emitter with the time manager's delta time.
void UpdateAllEmitters();
