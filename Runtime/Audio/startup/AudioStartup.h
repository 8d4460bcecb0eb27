#pragma once

// The audio library's part of the engine start: its module in the engine's module lists, which the object
// model's start creates (the audio manager, the audio module interface) and its stop destroys. The stop takes
// the module out of the lists.
void StartAudio();
void StopAudio();
