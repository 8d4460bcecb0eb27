#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
struct UIProgressBar;
} // namespace SpriteUI

namespace Morrowcart
{
// The run scene's party panel: the members' names, health and second-meter bars, status words and notes,
// the cart's condition with a preview of a repair, and the run's status line. Lists hold one control per
// member slot 0 to 4.
struct PartyStatusPanel : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* namesLabel;
    ScriptingArrayOf<SpriteUI::UIProgressBar*>* memberBars;
    ScriptingArrayOf<OxlenEngine::GameObject*>* secondIcons;
    ScriptingArrayOf<SpriteUI::UIProgressBar*>* secondMeterBars;
    ScriptingArrayOf<SpriteUI::SpriteText*>* statusLabels;
    ScriptingArrayOf<SpriteUI::SpriteText*>* statusWordLabels;
    ScriptingArrayOf<SpriteUI::SpriteText*>* statusNoteLabels;
    ScriptingArrayOf<SpriteUI::SpriteText*>* meterWordLabels;
    // Filled only for members that are neither dead nor flagged.
    ScriptingArrayOf<SpriteUI::SpriteText*>* unflaggedMeterWordLabels;
    SpriteUI::UIProgressBar* conditionBar;
    OxlenEngine::GameObject* conditionPresent;
    SpriteUI::UIProgressBar* previewBar;
    SpriteUI::SpriteText* runStatusLabel;
    bool previewShown;
    float previewExtra;

    // The members' names (with the stage text after the first when the panel shows the condition, or only the
    // first two around it during the set-up), then a refresh.
    void ShowNames();
    // Every control from the store; nothing while the panel is inactive.
    void Refresh();
    // The condition bar's preview of the amount added.
    void ShowConditionPreview(int32_t amount);
    void RefreshIfStarted();

    // The meter word of a second meter: 100 full, above 65 high, below 33 none, otherwise middling.
    static ScriptingString* MeterWord(int32_t secondMeter);

private:
    void ShowPreview();
};

// The bar's empty part covers it from the fraction on to its right end, as a value of that fraction would
// place it, while the filled part stays as it is.
void SetEmptyPartFrom(SpriteUI::UIProgressBar* bar, float fraction);

void RegisterPartyStatusPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
