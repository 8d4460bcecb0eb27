#pragma once

// Serialization's part of the engine start: creates the field renaming table that classes declare their
// renamed fields to, fills the transfer records of the object model's classes and
// installs the stream copier that copies an object's data into its clone and the class-ordered post-load
// queue, and the factory of the player layer's web requests; then makes the asset bundle manager and the
// scene manager.
void StartSerialization();

// The reverse: destroys the scene manager and the asset bundle manager, removes the web request factory, the
// queue, the copier, every class's transfer record and the renaming table.
void StopSerialization();
