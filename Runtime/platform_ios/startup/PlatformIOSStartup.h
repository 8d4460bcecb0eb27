#pragma once

// The platform layer's part of the engine start, after the foundation's: installs the player preferences as
// the foundation's preference text store.
void StartPlatformIOS();

// The reverse: removes the preference text store.
void StopPlatformIOS();
