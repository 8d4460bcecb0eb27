/*
 * Builds a grid of achievement cells out of two prefabs and marks the finished ones. Start leads
 * from Build to Refresh, and the Cells list that Build fills is what Refresh walks. A cell keeps
 * only its index; icon and achievement id are looked up through it in the avatar list's entries,
 * so that list must be present and hold an entry for each cell. Close works apart from this,
 * through the scene controller alone.
 */
#include "game/screens/AchievementGrid.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/screens/AvatarList.h"
#include "game/screens/MenuPanelParts.h"
#include "game/screens/MenuTexts.h"
#include "game/screens/TitleTexts.h"
#include "game/services/PlatformServices.h"
#include "script_api/math/Quaternion.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSprite.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
AvatarEntry* EntryAt(int32_t index)
{
    return Required(MenuElement(Required(AvatarList::get_Instance())->entries, index));
}

api::GameObject* PlacedCopy(api::GameObject* prefab, api::Vector3 position)
{
    return Required(api::CastTo<api::GameObject>(
        api::Object::InstantiatePlaced(Required(prefab), position, api::Quaternion::get_identity())));
}
} // namespace

void AchievementGrid::Construct()
{
    // The seven columns centre on x 0 with these numbers: the last is at -423 + 6 * 141 = 423. The
    // four rows run from y 210 down to 210 - 3 * 141 = -213.
    OriginX = -423.0f;
    OriginY = 210.0f;
    Step = 141.0f;
}

void AchievementGrid::Start()
{
    if (!Built)
        Build();
    Refresh();
}

void AchievementGrid::Build()
{
    Cells = script_runtime::New<ScriptingList<AchievementCell*>>();
    for (int32_t row = 0; row < kRows; ++row)
        for (int32_t column = 0; column < kColumns; ++column)
        {
            // Row by row from the top left: row 2, column 3 gives index 17, at x -423 + 3 * 141 =
            // 0 and y 210 - 2 * 141 = -72.
            const int32_t index = kColumns * row + column;
            const api::Vector3 position{OriginX + static_cast<float>(column) * Step,
                                        OriginY - static_cast<float>(row) * Step, kCellDepth};
            api::GameObject* cellObject = PlacedCopy(CellPrefab, position);
            auto* cell = Required(cellObject->GetComponent<AchievementCell>());
            cell->Index = index;
            Cells->Add(cell);
            // The icon is placed at the cell's own position, and the entry's iconFrame picks its
            // picture out of animation 0.
            api::GameObject* icon = PlacedCopy(IconPrefab, position);
            auto* sprite = Required(icon->GetComponent<SpriteUI::StateSprite>());
            sprite->PlayAnimIndex(0);
            sprite->SetCurFrame(EntryAt(index)->iconFrame);
            icon->get_transform()->SetParent(cellObject->get_transform());
            cellObject->get_transform()->SetParent(Required(GridParent)->get_transform());
        }
}

void AchievementGrid::Refresh()
{
    AppLifecycle* lifecycle = Required(AppLifecycle::get_Instance());
    int32_t done = 0;
    for (int32_t i = 0; i < Required(Cells)->GetCount(); ++i)
    {
        AchievementCell* cell = Required((*Cells)[i]);
        const bool complete = PlatformServices::IsAchievementUnlocked(
            lifecycle->GetAchievementRecord(EntryAt(cell->Index)->id));
        // Set both ways, so a repeated Refresh also takes away a mark that no longer applies.
        Required(cell->DoneMark)->SetActive(complete);
        if (complete)
            ++done;
    }
    Required(CountText)->set_Text(NewString(std::string(MenuTexts::kCountOpening) + std::to_string(done) +
                                            std::string(MenuTexts::kCountClosing)));
}

void AchievementGrid::ClearRefs()
{
    // The layout numbers and Built keep their values. Refresh requires Cells, so it can't run
    // after this without a new Build.
    IconPrefab = nullptr;
    CellPrefab = nullptr;
    GridParent = nullptr;
    CountText = nullptr;
    Cells = nullptr;
}

void AchievementGrid::Close()
{
    // A static method has no panel of its own, so it hides the one the controller holds as
    // menuPanel4. In the title scene the UI root is left as it is.
    SceneController* controller = Required(SceneController::Instance);
    Required(controller->menuPanel4)->SetActive(false);
    if (Utf8(SceneController::get_LoadedLevelName()) != TitleTexts::kTitleScene)
        Required(SceneController::get_UiRoot())->SetActive(true);
}

void RegisterAchievementGrid(script_runtime::ImageBuilder& image)
{
    image.Class<AchievementCell, api::MonoBehaviour>("", "AchievementCell")
        .Field<&AchievementCell::Index>("Index")
        .Field<&AchievementCell::DoneMark>("DoneMark");
    image.Class<AchievementGrid, api::MonoBehaviour>("", "AchievementGrid")
        .Field<&AchievementGrid::IconPrefab>("IconPrefab")
        .Field<&AchievementGrid::CellPrefab>("CellPrefab")
        .Field<&AchievementGrid::GridParent>("GridParent")
        .Field<&AchievementGrid::CountText>("CountText")
        .Field<&AchievementGrid::Cells>("Cells")
        .Field<&AchievementGrid::OriginX>("OriginX")
        .Field<&AchievementGrid::OriginY>("OriginY")
        .Field<&AchievementGrid::Step>("Step")
        .Field<&AchievementGrid::Built>("Built")
        .Constructor<&AchievementGrid::Construct>()
        .Method<&AchievementGrid::Start>("Start")
        .Method<&AchievementGrid::Build>("Build")
        .Method<&AchievementGrid::Refresh>("Refresh")
        .Method<&AchievementGrid::ClearRefs>("ClearRefs")
        .Method<&AchievementGrid::Close>("Close");
}
} // namespace Morrowcart
