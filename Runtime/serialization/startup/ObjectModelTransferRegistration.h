#pragma once

// Fills the transfer record of every class of the object model that has fields (docs/objects.md). The
// serialization library's start-up callback runs it; the clean-up callback removes the records.
void RegisterObjectModelTransfers();
