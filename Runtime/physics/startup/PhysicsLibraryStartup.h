#pragma once

// The physics library's part of the engine start: its module in the engine's module lists, which the object
// model's start creates (the physics module interface, the script collision objects) and its stop destroys.
// The stop takes the module out of the lists.
void StartPhysics();
void StopPhysics();
