#pragma once

// The engine start of the libraries the player puts together, after the foundation's (StartFoundation):
// serialization's part, then the object model's with every engine class of RegisterAllClasses.
void StartPlayer();

// The reverse: the object model's stop, then serialization's.
void StopPlayer();
