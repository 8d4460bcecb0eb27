// Arbitrary bytes as a save text holding a run, restored as the game restores one: the run text of the slot,
// the save groups (slot summaries, progress marks and options, score tables, scheduling group, notes, time
// text), the trade state, and the older layout's migration of its kept texts (the achievement progress scaled
// to counts, the progress lists merged). The first byte picks the slot; the rest is the save text, read as
// the platform load reads it. Nothing may be read or written out of bounds (the sanitizers watch); a stored
// value of another kind than its reader's may raise the type-mismatch error, which reaches the caller as the
// game lets it; after any restore the store encodes to a text that parses again.
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "game/MorrowcartImage.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"
#include "script_api/OxlenEngineImage.h"
#include "sprite_ui/SpriteUIImage.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
using Morrowcart::PersistenceStore;
namespace Texts = Morrowcart::StateTexts;

void QuietRestoreLog(int32_t, BindingString, ScriptingObject*) {}

std::string RestoreDataFolder()
{
    std::string folder = (std::filesystem::temp_directory_path() / "oxlen-fuzz-restore-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        std::abort();
    return folder;
}

// Runs the step; the type-mismatch error (or another the game raises) reaches the caller, which goes on.
template <typename Step> void RunRestoreStep(Step step)
{
    try
    {
        step();
    }
    catch (const script_runtime::ScriptExceptionCarrier&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GC_INIT();
    InstallQuietConsole();
    RegisterBinding("OxlenEngine.Debug::Internal_Log", reinterpret_cast<const void*>(&QuietRestoreLog));
    static const script_runtime::ImageDefinition kImages[] = {
        {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
        {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage},
        {Morrowcart::kMorrowcartImageName, &Morrowcart::RegisterMorrowcartImage,
         &Morrowcart::ReleaseMorrowcartImage}};
    script_runtime::Initialize("Fuzz Domain", kImages, 3);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = RestoreDataFolder();
    if (size == 0)
        return 0;
    PersistenceStore::InitializeStatics(folder);
    Morrowcart::GameStateStore::InitializeStatics();
    Morrowcart::RecordFactory::InitializeStatics();
    Morrowcart::GameStateStore::StoreIntD = data[0] % 4;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    PersistenceStore::LoadFromText(text);

    RunRestoreStep([] { Morrowcart::GameStateStore::Restore(); });
    RunRestoreStep([] { Morrowcart::GameStateStore::LoadNotes(); });
    RunRestoreStep([] { Morrowcart::RecordFactory::LoadState(); });
    // The older layout's kept texts, as the migration reads them.
    const std::optional<std::string> progress = PersistenceStore::GetString(Texts::kAchievementProgressKey);
    std::array<int32_t, PersistenceStore::kAchievementCount> targets{};
    for (size_t i = 0; i < targets.size(); ++i)
        targets[i] = static_cast<int32_t>(i * 7 + 1);
    if (progress)
        PersistenceStore::ScaleProgressList(*progress, targets);
    const std::optional<std::string> kept = PersistenceStore::GetString(Texts::kLegacyTrackerListKey);
    const std::optional<std::string> current = PersistenceStore::GetString(Texts::kTrackerListKey);
    PersistenceStore::MergeMaxLists(kept, current, Texts::kListSeparator);
    PersistenceStore::MergeMaxLists(kept, progress, "");

    const std::string encoded = PersistenceStore::Encode();
    Morrowcart::StoredValues again;
    std::string refusal;
    FuzzCheck(
        Morrowcart::ParseSaveText(encoded, "restored", Morrowcart::ParseReports::kSilent, again, refusal));
    return 0;
}
