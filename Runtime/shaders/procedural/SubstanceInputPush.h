#pragma once
#include <cstdint>
#include <set>

struct ProceduralMaterialData;

// Where the input pushes report: the message, the material's instance ID and the error code (the Substance
// system's PostError).
using SubstanceErrorPost = void (*)(const char* message, int32_t materialID, uint32_t errorCode);

// Pushes a snapshot's inputs to its kit handle before a generation. Pass 0: the values of the changed inputs,
// of those that need applying, and of every image input, adding the outputs each input alters to outputUIDs.
// Pass 1: the hints of the changed inputs; computeFlag is set for changed and needing inputs, whose flags are
// cleared. "$outputsize" and "$randomseed" are skipped under fixedSizeAndSeed.
void ApplyInputs(ProceduralMaterialData& snapshot, int32_t pass, uint8_t& computeFlag,
                 std::set<uint32_t>& outputUIDs, SubstanceErrorPost postError);
