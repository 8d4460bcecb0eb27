#pragma once

// The Director's part of the engine start: the DirectorManager with its port pool, which fills the player
// loop's hook slots of the Director (23 to 31). The stop destroys it and empties those slots.
void StartDirector();
void StopDirector();
