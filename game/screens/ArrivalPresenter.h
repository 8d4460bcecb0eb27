#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
struct StateSpriteBase;
} // namespace SpriteUI

namespace Morrowcart
{
struct ScreenSwitcher;

// The run scene's arrival at a stop: the run controller starts one of its two routines when the party reaches
// a route stop or the endless destination. A routine shows the presenter's panel with the stop's title, plays
// the arrival animation a frame later, moves the run phase from arrived (1) to staying (2) and restores the
// stop's trade. Its continue button ends the run at the final stop, and otherwise fades into the stop panel.
struct ArrivalPresenter : OxlenEngine::MonoBehaviour
{
    SpriteUI::StateSpriteBase* arrivalSprite;
    SpriteUI::SpriteText* titleLabel;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* stopPanel;
    // Shown in the endless mode only: A for the last offer's kind, B for the other.
    SpriteUI::SpriteText* modeLabelA;
    SpriteUI::SpriteText* modeLabelB;

    // A route stop of the name and arrival animation; a null name ends at once.
    script_runtime::ScriptIterator MakeArrivalRoutine(ScriptingString* name, int32_t animation);
    // The endless destination: its title, and a day or night animation by the hour.
    script_runtime::ScriptIterator MakeEndlessArrivalRoutine();
    void Continue();

private:
    // The panel shown with the title, both mode labels hidden.
    void ShowPanel(ScriptingString* title);
    // The endless mode's label of the last offer's kind.
    SpriteUI::SpriteText* ModeLabel() const;
    // Arrived becomes staying (with progress goal 8 unless at the start); the stop's trade restored.
    static void FinishArrival();
};

void RegisterArrivalPresenter(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
