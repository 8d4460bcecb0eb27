#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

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
// The pause menu's goals: the five active goals in five rows, the selected goal's text and progress and the
// number of goals completed; it carries the menu's resume.
struct GoalsPanel : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<OxlenEngine::Component*>* rowItems;
    ScriptingArrayOf<OxlenEngine::Component*>* rowHighlights;
    SpriteUI::SpriteText* goalText;
    SpriteUI::SpriteText* progressText;
    SpriteUI::SpriteText* totalText;
    int32_t selectedRow;

    // Empty slots' rows hidden, every highlight off; with every goal done the all-done text, else row 0.
    void Start();
    void SelectRow(int32_t row);
    void SelectRow0() { SelectRow(0); }
    void SelectRow1() { SelectRow(1); }
    void SelectRow2() { SelectRow(2); }
    void SelectRow3() { SelectRow(3); }
    void SelectRow4() { SelectRow(4); }
    // The run resumed, the menu closed and, outside the excluded level, the interface root shown again.
    void ResumeFromMenu();
};

// One short remark at random: now and then the fixed fallback, once the special remark on its route entry.
struct RemarkBox : OxlenEngine::MonoBehaviour
{
    ScriptingList<ScriptingString*>* remarks;
    SpriteUI::SpriteText* remarkText;

    // The 38 remarks appended: the behaviour's wake.
    void FillRemarks();
    // The behaviour's start.
    void ShowRemark();
    void ClearText();
};

void RegisterGoalsPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
