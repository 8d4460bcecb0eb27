#pragma once

// Serialization's part of the engine start: fills the transfer records of the object model's classes and
// installs the stream copier that copies an object's data into its clone.
void StartSerialization();

// The reverse: removes the copier and every class's transfer record.
void StopSerialization();
