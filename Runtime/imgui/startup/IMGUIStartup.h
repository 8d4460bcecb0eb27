#pragma once

// The immediate-mode GUI's part of the engine start: its module in the engine's module lists, which the
// object model's start creates (the GUI manager and state, the GUI layer's renderer) and its stop destroys.
// The stop takes the module out of the lists.
void StartIMGUI();
void StopIMGUI();
