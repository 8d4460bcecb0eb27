#include "game/screens/SupplyAllocation.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/screens/SetupTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Color.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace
{
namespace api = OxlenEngine;

constexpr int32_t kMaxPointsPerRow = 10;
// The bar's value of an empty row (1/101), so that ten points fill it.
constexpr float kEmptyRowBarValue = 0.00990099f;
constexpr float kBarPointDivisor = 10.1f;
// The supply given with every run, whatever was bought.
constexpr int32_t kFixedSupply12 = 10;
// The set-up point of the endless set-up, and the one after a normal run's allocation.
constexpr int32_t kAllocationEndlessStep = 100;
constexpr int32_t kAllocatedStep = 15;
const api::Color kFinishUnusable{0.5686275f, 0.5686275f, 0.5686275f, 1.0f};

PointPool* FindPointPool()
{
    api::GameObject* poolObject = api::GameObject::Find(NewString(SetupTexts::kPointPoolObjectName));
    return Required(poolObject)->GetComponent<PointPool>();
}

SpriteUI::UIButton* RowButton(api::GameObject* buttonObject)
{
    return Required(Required(buttonObject)->GetComponent<SpriteUI::UIButton>());
}

// The row's supply written into the store's counter of its kind; other kinds change nothing.
void StoreRowSupply(int32_t kind, int32_t value)
{
    switch (kind)
    {
    case 1:
        GameStateStore::set_Supply1(static_cast<float>(value));
        break;
    case 2:
        GameStateStore::set_Supply2(value);
        break;
    case 3:
        GameStateStore::set_Supply3(value);
        break;
    case 5:
        GameStateStore::set_Supply5(value);
        break;
    case 6:
        GameStateStore::set_Supply6(value);
        break;
    case 7:
        GameStateStore::set_Supply7(value);
        break;
    case 8:
        GameStateStore::set_Supply8(value);
        break;
    case 9:
        GameStateStore::set_Supply9(value);
        break;
    default:
        break;
    }
}

// The product as script code's int multiplication gives it, wrapping past the int range.
int32_t RowProduct(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(a) * static_cast<int64_t>(b)));
}
} // namespace

void PointPool::Start()
{
    constexpr int32_t kPointsByLevel[] = {18, 12, 8, 4};
    const int32_t level = GameStateStore::EffectiveStartOption();
    if (level >= 1 && level <= 4)
        max = kPointsByLevel[level - 1];
}

void PointPool::Update()
{
    Required(remainingText)->set_Text(NewString(std::to_string(max - used)));
}

void PointPool::ClearReferences()
{
    remainingText = nullptr;
}

void SupplyAllocationRow::Construct()
{
    amount = 1;
}

void SupplyAllocationRow::Start()
{
    Required(bar)->set_Value(kEmptyRowBarValue);
    if (pool == nullptr)
        pool = FindPointPool();
}

void SupplyAllocationRow::Plus()
{
    if (count > kMaxPointsPerRow - 1 || Required(pool)->used >= pool->max)
        return;
    ++count;
    ++pool->used;
    Refresh();
}

void SupplyAllocationRow::Minus()
{
    if (count <= 0 || Required(pool)->used <= 0)
        return;
    --count;
    --pool->used;
    Refresh();
}

void SupplyAllocationRow::Refresh()
{
    Required(bar)->set_Value(static_cast<float>(count) / kBarPointDivisor + kEmptyRowBarValue);
    Required(valueText)->set_Text(NewString(std::to_string(RowProduct(count, amount))));
}

void SupplyAllocationRow::Update()
{
    const bool full = Required(pool)->used >= pool->max;
    SpriteUI::UIButton* plus = RowButton(plusButton);
    if (plus->get_InputEnabled())
    {
        if (full || count > kMaxPointsPerRow - 1)
            plus->set_InputEnabled(false);
    }
    else if (!full && count <= kMaxPointsPerRow - 1)
        plus->set_InputEnabled(true);
    SpriteUI::UIButton* minus = RowButton(minusButton);
    if (minus->get_InputEnabled())
    {
        if (pool->used < 1 || count <= 0)
            minus->set_InputEnabled(false);
    }
    else if (pool->used >= 1 && count >= 1)
        minus->set_InputEnabled(true);
}

void SupplyAllocationRow::ClearReferences()
{
    pool = nullptr;
    bar = nullptr;
    plusButton = nullptr;
    minusButton = nullptr;
    valueText = nullptr;
}

void SupplyAllocationPanel::Start()
{
    if (pool == nullptr)
        pool = FindPointPool();
}

void SupplyAllocationPanel::Update()
{
    const bool spent = Required(pool)->used >= pool->max;
    Required(GetComponent<SpriteUI::UIButton>())->set_InputEnabled(spent);
    Required(GetComponentInChildren<SpriteUI::SpriteText>())
        ->SetColor(spent ? api::Color::get_white() : kFinishUnusable);
}

void SupplyAllocationPanel::Finish()
{
    ScriptingArrayOf<api::GameObject*>* rows =
        api::GameObject::FindGameObjectsWithTag(NewString(SetupTexts::kSupplyRowTag));
    for (uint64_t i = 0; i < rows->length; ++i)
    {
        SupplyAllocationRow* row = Required(Required((*rows)[i])->GetComponent<SupplyAllocationRow>());
        StoreRowSupply(row->kind, RowProduct(row->count, row->amount));
    }
    GameStateStore::set_Supply12(kFixedSupply12);
    if (GameStateStore::get_Supply9() >= 1)
        GameStateStore::StoreFlagC = false;
    if (GameStateStore::get_Supply2() >= 1)
        GameStateStore::StoreFlagD = false;
    // The allocation ends the set-up, of an endless run and of a normal one alike: the title's way on from
    // the practice leads to the stage and these supplies, and a run left in its set-up never arrives at a
    // stop. A normal run keeps its resume point 15.
    // The run sets out from the start, on its first day: the guided road's turns, which end on the way to
    // the route's first leg, are the set-up's. Past the guided road the party is whole again: member 1 takes
    // back its own name (the name kept aside is spent, so the run's marked name starts empty as a new run's
    // does) and the members the guided practice killed are well.
    GameStateStore::PlaceAtTheStart();
    GameStateStore::TurnState = 0;
    if (GameStateStore::ScriptedStep != kAllocationEndlessStep)
        GameStateStore::ScriptedStep = kAllocatedStep;
    if (!Utf8(GameStateStore::SavedMemberName).empty())
    {
        GameStateStore::RestoreScriptedParty();
        GameStateStore::SavedMemberName = NewString("");
    }
    GameStateStore::ScriptedRun = false;
    // The end-of-run record of the cart's confirm, whose practice the set-up has played, is spent: a slot
    // that kept it continued into the practice again rather than onto the road.
    GameStateStore::set_ResumeText(NewString(""));
    GameStateStore::Save(true, true);
    SceneController::LoadLevelSimple(NewString(SetupTexts::kTravelScene));
}

void RegisterSupplyAllocation(script_runtime::ImageBuilder& image)
{
    image.Class<PointPool, OxlenEngine::MonoBehaviour>("", "PointPool")
        .Field<&PointPool::max>("max")
        .Field<&PointPool::used>("used")
        .Field<&PointPool::remainingText>("remainingText")
        .Method<&PointPool::Start>("Start")
        .Method<&PointPool::Update>("Update")
        .Method<&PointPool::ClearReferences>("ClearReferences");
    image.Class<SupplyAllocationRow, OxlenEngine::MonoBehaviour>("", "SupplyAllocationRow")
        .Field<&SupplyAllocationRow::pool>("pool")
        .Field<&SupplyAllocationRow::bar>("bar")
        .Field<&SupplyAllocationRow::plusButton>("plusButton")
        .Field<&SupplyAllocationRow::minusButton>("minusButton")
        .Field<&SupplyAllocationRow::valueText>("valueText")
        .Field<&SupplyAllocationRow::kind>("kind")
        .Field<&SupplyAllocationRow::count>("count")
        .Field<&SupplyAllocationRow::amount>("amount")
        .Constructor<&SupplyAllocationRow::Construct>()
        .Method<&SupplyAllocationRow::Start>("Start")
        .Method<&SupplyAllocationRow::Update>("Update")
        .Method<&SupplyAllocationRow::Plus>("Plus")
        .Method<&SupplyAllocationRow::Minus>("Minus")
        .Method<&SupplyAllocationRow::Refresh>("Refresh")
        .Method<&SupplyAllocationRow::ClearReferences>("ClearReferences");
    image.Class<SupplyAllocationPanel, OxlenEngine::MonoBehaviour>("", "SupplyAllocationPanel")
        .Field<&SupplyAllocationPanel::pool>("pool")
        .Method<&SupplyAllocationPanel::Start>("Start")
        .Method<&SupplyAllocationPanel::Update>("Update")
        .Method<&SupplyAllocationPanel::Finish>("Finish")
        .Method<&SupplyAllocationPanel::ClearReferences>("ClearReferences");
}
} // namespace Morrowcart
