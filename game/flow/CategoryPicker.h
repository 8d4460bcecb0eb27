#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct CategoryEntry;

// The scene's catalogue of pickable entries, sorted into five categories at Awake, with random choice:
// category 4 holds the picks of the last two of six draws.
struct CategoryPicker : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<CategoryEntry*>* entries;
    ScriptingList<CategoryEntry*>* category0;
    ScriptingList<CategoryEntry*>* category1;
    ScriptingList<CategoryEntry*>* category2;
    ScriptingList<CategoryEntry*>* category3;
    ScriptingList<CategoryEntry*>* category4;

    static inline CategoryPicker* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    static CategoryPicker* get_Instance() { return Instance; }

    // The instance; each entry of category 0 to 4 appended to its list, others left out.
    void Awake();
    void Cleanup();
    // A category drawn from 0 to 5 (4 and 5 give category 4), then an entry of it.
    CategoryEntry* PickRandom();
    // A random entry of the category (0 to 3; any other value is category 4); none for an empty category.
    CategoryEntry* PickFromCategory(int32_t category);

private:
    ScriptingList<CategoryEntry*>* ListOf(int32_t category);
};

void RegisterCategoryPicker(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
