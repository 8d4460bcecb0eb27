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
// One cell of the achievement grid: the achievement's index in grid order and the mark shown once it is
// done.
struct AchievementCell : OxlenEngine::MonoBehaviour
{
    int32_t Index;
    OxlenEngine::GameObject* DoneMark;
};

// The achievements panel: the 28 achievements of the avatar list as 4 rows of 7 cells, each with its icon
// and a done mark, and a label counting the done ones. Its close hides it and, outside the title, brings the
// in-game menu back.
struct AchievementGrid : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kColumns = 7;
    static constexpr float kCellDepth = -200.0f;

    OxlenEngine::GameObject* IconPrefab;
    OxlenEngine::GameObject* CellPrefab;
    OxlenEngine::GameObject* GridParent;
    SpriteUI::SpriteText* CountText;
    ScriptingList<AchievementCell*>* Cells;
    float OriginX;
    float OriginY;
    float Step;
    // Cells already in place: only the marks are refreshed.
    bool Built;

    // OriginX -423, OriginY 210, Step 141.
    void Construct();
    // Builds the cells unless they are built, then refreshes the marks and the count.
    void Start();
    void Build();
    void Refresh();
    void ClearRefs();
    static void Close();
};

void RegisterAchievementGrid(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
