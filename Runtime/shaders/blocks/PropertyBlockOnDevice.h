#pragma once

class MaterialPropertyBlock;

// Hands the block's entries and values to the current device as the next draw's per-draw properties: an
// entry's rows are the device's kind (1 vector, 4 matrix), its columns the component count.
void SetPropertiesOnDevice(const MaterialPropertyBlock& block);
