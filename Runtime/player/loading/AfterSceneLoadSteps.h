#pragma once

// The housekeeping run once after every single scene load has been integrated and activated, in order:
// the after-scene-load callbacks; the temporary render textures freed whatever their age; the graphics
// device's render state invalidated and the once-only messages forgotten (so they are reported again); the
// script runtime's garbage collection; the pending renderer updates; the physics manager woken as if
// created from code, when it exists; the delayed calls of the after-load mode; the quality level applied
// again. Steps of subsystems that are not installed are skipped. Main thread only.
void RunAfterSceneLoadSteps();
