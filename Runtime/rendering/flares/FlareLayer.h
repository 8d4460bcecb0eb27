#pragma once
#include "Runtime/objects/behaviours/Behaviour.h"

// Makes its game object's camera draw the lights' flares (class 124; stored form: the behaviour's, no fields
// of its own): while enabled, the camera has its visibilities in the flare registry.
class FlareLayer final : public Behaviour
{
    OXLEN_CLASS(FlareLayer, Behaviour)

public:
    FlareLayer(MemoryLabel label, ObjectCreationMode mode);

    OXLEN_DECLARE_TRANSFER

    void AddToManager() override;
    void RemoveFromManager() override;
};

void RegisterFlareLayerClass();
