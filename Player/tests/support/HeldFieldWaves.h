#pragma once
#include "game/field/ChaseRunner.h"
#include "game/field/FieldController.h"
#include "script_api/objects/HandleCasts.h"
#include "support/InputRecorder.h"

#include <cstdint>

// The steps' names in a road's recording, which a replay of it takes again.
inline constexpr const char* kHoldFieldWavesStep = "hold-field-waves";
inline constexpr const char* kReleaseFieldWavesStep = "release-field-waves";

// For the tests of the field's other pieces: the field's timed waves wait from now on, and the runners its
// first frames sent in leave the field (released from its list and its count).
inline void HoldFieldWaves(Morrowcart::FieldController& field)
{
    input_recording::NoteStep(kHoldFieldWavesStep);
    field.nextSpawnTime = 1.0e9f;
    ScriptingList<Morrowcart::FieldObject*>* listed = field.fieldObjects;
    for (int32_t index = listed->GetCount() - 1; index >= 0; --index)
        if (auto* runner = OxlenEngine::AsInstanceOf<Morrowcart::ChaseRunner>((*listed)[index]))
        {
            runner->Remove(runner->get_gameObject());
            Morrowcart::FieldController::OnObjectGone();
        }
}

// The field's timed waves held by HoldFieldWaves go on: the next frame sends the next wave.
inline void ReleaseFieldWaves(Morrowcart::FieldController& field)
{
    input_recording::NoteStep(kReleaseFieldWavesStep);
    field.nextSpawnTime = 0.0f;
}
