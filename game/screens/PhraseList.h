#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The game's short phrases: a scene's list that hands one out at random and marks in the store which phrases
// have been drawn (the used-phrase marks, indexed like the list). The last list that awoke is the instance.
struct PhraseList : OxlenEngine::MonoBehaviour
{
    // The phrases the fill appends, in their order.
    static constexpr int32_t kAuthoredCount = 392;

    static inline PhraseList* Instance;
    // The fill appends to whatever the scene holds.
    ScriptingList<ScriptingString*>* phrases;

    // The static initialisation: no instance.
    static void InitializeStatics();
    static PhraseList* get_Instance() { return Instance; }
    static void ClearInstance();
    // Becomes the instance and fills the list.
    void Awake();
    // Appends the authored phrases (creating the list when the scene holds none).
    void Fill();
    int32_t get_Count() const;
    // A uniform index of the list, marked used (the marks grown to the list first) and saved with the
    // hand-off; the same index may come again.
    int32_t PickRandom();
    // The phrase at the index; the list's range error outside it.
    ScriptingString* GetPhrase(int32_t index);
};

void RegisterPhraseList(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
