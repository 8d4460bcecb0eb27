#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
}

namespace Morrowcart
{
// The panel of the time of day, its period and the nine supplies' counts, with the rest action: refused while
// the leader is too weak, otherwise the stretch ends with the rest record.
struct StatusBoard : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* supplyText;
    SpriteUI::SpriteText* clockText;
    SpriteUI::SpriteText* periodText;
    OxlenEngine::GameObject* warningObject;
    OxlenEngine::AudioClip* warningClip;

    // The clock in 12 hours, the period and the supplies (each in the empty-stock colour at 0).
    void Refresh();
    // Refused with the warning and its clip at the leader's health of 20 or less.
    void Rest();
    // An hour's food and time, then the rest record ends the stretch; goal 15 starts again.
    void DoRest();
    void HideWarning();
};

// Places a sun and a moon by the hour of day and lets them drift while the party is on the move.
struct SkyClock : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* sun;
    OxlenEngine::GameObject* moon;
    float lowY;
    float highY;
    // 0 until the first step computes it.
    float xSpeed;
    float hourWidth;
    float yStep;
    float ySpeed;

    // lowY 280, highY 480.
    void Construct();
    // An hour is a twelfth of 1.2 screen widths, a step a sixth of the heights' span.
    void Start();
    void Place();
    // Moving in state 2, otherwise placed (the moon a day's widths to the left from hour 11).
    void Step();
    void ClearReferences();
};

void RegisterStatusBoard(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
