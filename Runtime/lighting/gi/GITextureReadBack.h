#pragma once
#include "Runtime/foundation/hash/Hash128.h"

#include <cstdint>

struct SystemRadiosityData;

// The kinds of GI texture a system's data can be copied into for display.
enum GITextureType : int32_t
{
    kGITextureAlbedo = 1,
    kGITextureEmission = 2,
    kGITextureIrradiance = 3,
    kGITextureDirectionality = 4,
    kGITextureInputLighting = 7,
};

// A key per (system, texture type) that changes whenever that texture's content may have changed: the
// system's GUID as the two starting words of a SpookyHash of the type and of the counter that the content
// follows (the albedo update counter for albedo and emission, the output texture update counter otherwise).
Hash128 GetGITextureKey(const Hash128& systemGuid, int32_t type, int32_t albedoUpdateCounter,
                        int32_t outputTextureUpdateCounter);

// The number of input points of the system's input workspace; -1 without the system or its workspace.
int32_t GetInputPointCount(const SystemRadiosityData* system);
