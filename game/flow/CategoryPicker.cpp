/*
 * Sorts a serialized array of entries into five lists when the object awakes and then draws random
 * entries from them. A draw picks a category number first and an entry of that category's list
 * second, both with the engine's integer range, whose upper bound is left out. Awake must run
 * before a pick, since it makes the lists that the picks require.
 */
#include "game/flow/CategoryPicker.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/CategoryEntry.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Upper bound of the draw, itself left out: numbers 0 to 5 come up, one more than there are
// categories, so the last category has two chances in six.
constexpr int32_t kCategoryDraws = 6;
constexpr int32_t kLastCategory = 4;
} // namespace

// A number outside 0 to 3, negative ones included, ends at category4, so a caller that must refuse
// bad numbers checks the range itself.
ScriptingList<CategoryEntry*>* CategoryPicker::ListOf(int32_t category)
{
    switch (category)
    {
    case 0:
        return category0;
    case 1:
        return category1;
    case 2:
        return category2;
    case 3:
        return category3;
    default:
        return category4;
    }
}

void CategoryPicker::Awake()
{
    Instance = this;
    category0 = script_runtime::New<ScriptingList<CategoryEntry*>>();
    category1 = script_runtime::New<ScriptingList<CategoryEntry*>>();
    category2 = script_runtime::New<ScriptingList<CategoryEntry*>>();
    category3 = script_runtime::New<ScriptingList<CategoryEntry*>>();
    category4 = script_runtime::New<ScriptingList<CategoryEntry*>>();
    // Without an array the five lists exist but are empty, and a pick gives none instead of
    // failing.
    if (entries == nullptr)
        return;
    for (uint64_t i = 0; i < entries->length; ++i)
    {
        CategoryEntry* entry = Required((*entries)[i]);
        // Tested before ListOf, whose default case would put an entry of category 7 into category
        // 4.
        if (entry->category >= 0 && entry->category <= kLastCategory)
            ListOf(entry->category)->Add(entry);
    }
}

void CategoryPicker::Cleanup()
{
    Instance = nullptr;
    entries = nullptr;
    category0 = nullptr;
    category1 = nullptr;
    category2 = nullptr;
    category3 = nullptr;
    category4 = nullptr;
}

CategoryEntry* CategoryPicker::PickRandom()
{
    return PickFromCategory(api::Random::RandomRangeInt(0, kCategoryDraws));
}

CategoryEntry* CategoryPicker::PickFromCategory(int32_t category)
{
    ScriptingList<CategoryEntry*>* list = Required(ListOf(category >= 0 ? category : kLastCategory));
    // Must come before the draw: an empty list has no index to draw.
    if (list->GetCount() == 0)
        return nullptr;
    return (*list)[api::Random::RandomRangeInt(0, list->GetCount())];
}

void RegisterCategoryPicker(script_runtime::ImageBuilder& image)
{
    image.Class<CategoryPicker, api::MonoBehaviour>("", "CategoryPicker")
        .Field<&CategoryPicker::entries>("entries")
        .Field<&CategoryPicker::category0>("category0")
        .Field<&CategoryPicker::category1>("category1")
        .Field<&CategoryPicker::category2>("category2")
        .Field<&CategoryPicker::category3>("category3")
        .Field<&CategoryPicker::category4>("category4")
        .StaticField("Instance", &CategoryPicker::Instance)
        .Method<&CategoryPicker::get_Instance>("get_Instance")
        .Method<&CategoryPicker::Awake>("Awake")
        .Method<&CategoryPicker::Cleanup>("OnDestroy")
        .Method<&CategoryPicker::PickRandom>("PickRandom")
        .Method<&CategoryPicker::PickFromCategory>("PickFromCategory");
    CategoryPicker::InitializeStatics();
}
} // namespace Morrowcart
