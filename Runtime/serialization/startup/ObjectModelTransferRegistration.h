#pragma once

// Fills the transfer record of every class of the object model that has fields (docs/objects.md).
// StartSerialization runs it; StopSerialization removes the records.
void RegisterObjectModelTransfers();
