/*
 * Loads the built-in phrases into a list when the component awakes and serves them by index to the
 * phrase screen and the gallery. A draw also records its index in the store, so list positions
 * double as keys of the saved marks.
 */
#include "game/screens/PhraseList.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "game/screens/PhraseTexts.h"
#include "game/screens/SetupTexts.h"
#include "game/screens/StatusTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

#include <iterator>
#include <string>
#include <string_view>

namespace Morrowcart
{
namespace
{
constexpr std::string_view kPhrases[] = {
#include "game/content/data/PhraseEntries.inc"
};
// Fails the build when the data and the declared count disagree. Reordering entries passes
// unnoticed, yet shifts what existing marks refer to and which phrases count as 0 to 3.
static_assert(std::size(kPhrases) == PhraseList::kAuthoredCount);
} // namespace

void PhraseList::InitializeStatics()
{
    Instance = nullptr;
}

// Being static, it clears the instance whichever list holds it.
void PhraseList::ClearInstance()
{
    Instance = nullptr;
}

void PhraseList::Awake()
{
    Instance = this;
    Fill();
}

// A second call appends the whole set again, doubling the count.
void PhraseList::Fill()
{
    if (phrases == nullptr)
        phrases = script_runtime::New<ScriptingList<ScriptingString*>>();
    for (std::string_view phrase : kPhrases)
        phrases->Add(NewString(phrase));
}

int32_t PhraseList::get_Count() const
{
    return Required(phrases)->GetCount();
}

int32_t PhraseList::PickRandom()
{
    const int32_t count = get_Count();
    // The count is an exclusive upper bound, since the index goes straight into the marks.
    const int32_t index = OxlenEngine::Random::RandomRangeInt(0, count);
    ScriptingArrayOf<bool>* marks = GameStateStore::CoverPhraseMarks(count);
    (*marks)[static_cast<uint64_t>(index)] = true;
    LogLine(std::string(PhraseTexts::kPickLog) + std::to_string(index));
    // Saved after the mark is set, so that the save includes this draw.
    GameStateStore::SaveRecordList(true);
    return index;
}

ScriptingString* PhraseList::GetPhrase(int32_t index)
{
    return (*Required(phrases))[index];
}

void RegisterPhraseList(script_runtime::ImageBuilder& image)
{
    image.Class<PhraseList, OxlenEngine::MonoBehaviour>("", "PhraseList")
        .Field<&PhraseList::phrases>("phrases")
        .StaticField("Instance", &PhraseList::Instance)
        .Method<&PhraseList::get_Instance>("get_Instance")
        .Method<&PhraseList::ClearInstance>("ClearInstance")
        .Method<&PhraseList::Awake>("Awake")
        .Method<&PhraseList::Fill>("Fill")
        .Method<&PhraseList::get_Count>("get_Count")
        .Method<&PhraseList::PickRandom>("PickRandom")
        .Method<&PhraseList::GetPhrase>("GetPhrase");
    PhraseList::InitializeStatics();
}
} // namespace Morrowcart
