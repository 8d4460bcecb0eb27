#pragma once

// The 2D physics library's part of the engine start: its module in the engine's module lists, which the
// object model's start creates (the 2D physics manager) and its stop destroys. The stop takes the module out
// of the lists.
void StartPhysics2D();
void StopPhysics2D();
