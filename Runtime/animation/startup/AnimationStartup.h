#pragma once

// The animation library's part of the engine start: its module in the engine's module lists (the binding
// cache and the animation interface, made by the object model's start), the animation manager with its two
// update lists, whose tick fills the player loop's animation hooks (the fixed step's and the frame's call,
// slot 10, and slot 9, which the loop does not call). The stop empties both slots, frees the manager (a
// component still in a list is unlinked) and takes the module out of the lists.
void StartAnimation();
void StopAnimation();
