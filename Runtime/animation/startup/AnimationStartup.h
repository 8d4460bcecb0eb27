#pragma once

// The animation library's part of the engine start: the animation manager with its two update lists, whose
// tick fills the player loop's animation hooks (the fixed step's and the frame's call, slot 10, and slot 9,
// which the loop does not call). The stop empties both slots and frees the manager; a component still in a
// list is unlinked.
void StartAnimation();
void StopAnimation();
