/*
 * Keeps the achievements' records and progress counts, and saves the counts as one text through
 * GameStateStore. Construct builds the records, but the counts stay null until Load, which must
 * run before anything that reads or changes a count. Advance and SetProgress raise a count and
 * save it at once, with Advance also unlocking at the target. Records are looked up by key through
 * recordsByKey, with noRecord standing in for a key out of range.
 */
#include "game/services/AchievementRegistry.h"

#include "Platform/script_runtime/Registration.h"
#include "game/services/PlatformServices.h"
#include "game/services/ServiceTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Morrowcart
{
namespace
{

// The records' keys in the list's order, with their targets.
constexpr int32_t kRecordOrder[kAchievementCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                     14, 15, 16, 17, 27, 19, 20, 21, 22, 23, 24, 25, 26, 18};

int32_t TargetOf(int32_t key)
{
    switch (key)
    {
    case 0:
        return 30;
    case 1:
        return 500;
    case 10:
        return 20;
    case 12:
        return 50;
    case 13:
        return 25;
    case 15:
        return 20;
    case 16:
        return 3;
    case 26:
        return 5;
    // A target of 1 is reached by the first Advance.
    default:
        return 1;
    }
}

[[noreturn]] void RaiseKeyNotFound()
{
    script_runtime::RaiseCoreException("System.Collections.Generic", "KeyNotFoundException",
                                       "The given key was not present in the dictionary.");
}

std::string FloatText(float value)
{
    return ValueText(StoredValue(value));
}

// A float truncated toward zero as a 32-bit count; a value that no count holds gives the smallest one.
int32_t TruncateCount(float value)
{
    // The negated test also catches NaN, which fails both comparisons. The lower bound is the next
    // float below -2147483648, so that value itself still converts; outside these bounds the cast
    // would be undefined.
    if (!(value > -2147483904.0f && value < 2147483648.0f))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

ScriptingString* CountsKey()
{
    return NewString(ServiceTexts::kCountsKey);
}
} // namespace

void AchievementRegistry::InitializeStatics()
{
    // Load tests this text for emptiness to choose its message, so it has to hold a string
    // beforehand.
    loadStatus = NewString("");
}

void AchievementRegistry::Construct()
{
    // Key 28 and target -1 match none of the real records, so Equals against this one reliably
    // means "not found".
    noRecord = NewAchievementRecord(static_cast<int32_t>(AchievementKey::kNone), nullptr, -1);
    records = script_runtime::New<ScriptingList<AchievementRecord*>>();
    for (int32_t key : kRecordOrder)
        records->Add(NewAchievementRecord(key, nullptr, TargetOf(key)));
    recordsByKey = NewArray<AchievementRecord*>(kAchievementCount);
    // The slot comes from the record's key, not its place in the list: place 18 holds key 27 and
    // the last place holds key 18.
    for (int32_t i = 0; i < records->GetCount(); ++i)
        (*recordsByKey)[static_cast<uint64_t>((*records)[i]->key)] = (*records)[i];
    counts = nullptr;
}

int32_t& AchievementRegistry::CountOf(int32_t key)
{
    // Null counts mean that Load has not run yet; this raises the same error as an unknown key.
    if (counts == nullptr || key < 0 || key >= kAchievementCount)
        RaiseKeyNotFound();
    return (*counts)[static_cast<uint64_t>(key)];
}

void AchievementRegistry::Save()
{
    ScriptingString* text = SerialiseCounts();
    GameStateStore::SyncString(CountsKey(), text, true);
}

void AchievementRegistry::Load(bool reloaded)
{
    // A reload reuses the array and overwrites every entry below.
    if (counts == nullptr)
        counts = NewArray<int32_t>(kAchievementCount);
    ScriptingString* text = nullptr;
    GameStateStore::SyncString(CountsKey(), text, false);
    // No saved text means a first start: zeros are written out, and the text just written is then
    // read like any other.
    if (text == nullptr || text->length == 0)
    {
        for (int32_t key = 0; key < kAchievementCount; ++key)
            CountOf(key) = 0;
        text = SerialiseCounts();
        GameStateStore::SyncString(CountsKey(), text, true);
    }
    const CountsReading reading = ReadCounts(Utf8(text));
    // Missing and unparsable parts arrive here as 0.
    for (int32_t key = 0; key < kAchievementCount; ++key)
        CountOf(key) = reading.counts[static_cast<size_t>(key)];
    for (const auto& [key, part] : reading.unparsable)
    {
        // The first bad part sets the singular status; a further one finds the status filled and
        // switches to the plural.
        loadStatus = NewString(Utf8(loadStatus).empty() ? ServiceTexts::kBadCountStatus
                                                        : ServiceTexts::kBadCountsStatus);
        LogErrorLine(std::string(ServiceTexts::kBadCountLog1) + AchievementName(key) +
                     std::string(ServiceTexts::kBadCountLog2) + part);
    }
    if (reading.complete)
        return;
    loadStatus = NewString(ServiceTexts::kShortCountsStatus);
    LogErrorLine(ServiceTexts::kShortCountsError);
    // The repair runs only once, so a text that is still short on the second pass ends here and
    // cannot recurse forever.
    if (reloaded)
        return;
    // Saving writes all 28 counts, the missing ones as 0, so the text is full length before the
    // remote sync and the second load.
    Save();
    PersistenceStore::SyncRemote(true);
    Load(true);
}

AchievementRecord* AchievementRegistry::GetRecord(int32_t key)
{
    if (key < 0 || key >= kAchievementCount || (*recordsByKey)[static_cast<uint64_t>(key)] == nullptr)
        return noRecord;
    return (*recordsByKey)[static_cast<uint64_t>(key)];
}

void AchievementRegistry::SetIdentifier(int32_t key, ScriptingString* identifier)
{
    // Unlike GetRecord, an unknown key raises here, as there is no record to carry the identifier.
    if (key < 0 || key >= kAchievementCount || (*recordsByKey)[static_cast<uint64_t>(key)] == nullptr)
        RaiseKeyNotFound();
    // The record is replaced, not changed, so one fetched earlier keeps its old identifier. The
    // list also keeps its original record, and only recordsByKey has the new one.
    const AchievementRecord* record = (*recordsByKey)[static_cast<uint64_t>(key)];
    (*recordsByKey)[static_cast<uint64_t>(key)] =
        NewAchievementRecord(record->key, identifier, record->target);
}

int32_t AchievementRegistry::FindKey(ScriptingString* identifier)
{
    for (int32_t i = 0; i < records->GetCount(); ++i)
    {
        // The list gives the search order and recordsByKey the current record, since the list's
        // own records never receive an identifier.
        AchievementRecord* record = (*recordsByKey)[static_cast<uint64_t>((*records)[i]->key)];
        if (PlatformServices::IdentifiersMatch(identifier, record->identifier))
            return record->key;
    }
    return static_cast<int32_t>(AchievementKey::kNone);
}

int32_t AchievementRegistry::GetCount(int32_t key)
{
    // The placeholder is turned away first, so an unknown key logs and gives 0 where CountOf would
    // raise.
    if (GetRecord(key)->Equals(noRecord))
    {
        LogErrorLine(std::string(ServiceTexts::kNoRecordLog) + AchievementName(key));
        return 0;
    }
    return CountOf(key);
}

void AchievementRegistry::Advance(int32_t key)
{
    AchievementRecord* record = GetRecord(key);
    if (record->Equals(noRecord))
    {
        LogErrorLine(std::string(ServiceTexts::kNoRecordLog) + AchievementName(key));
        return;
    }
    const int32_t count = CountOf(key);
    // A reached count stays as it is, so the unlock below is not repeated and nothing is saved
    // again.
    if (count >= record->target)
        return;
    LogLine(std::string(ServiceTexts::kAdvanceLog1) + AchievementName(key) +
            std::string(ServiceTexts::kAdvanceLog2) + std::to_string(count + 1));
    // With a target of 3, counts 0 and 1 only move up, and the call made at count 2 unlocks.
    if (count + 1 >= record->target)
        PlatformServices::UnlockAchievement(record);
    CountOf(key) = count + 1;
    Save();
}

void AchievementRegistry::SetProgress(ScriptingString* identifier, float fraction)
{
    const int32_t key = FindKey(identifier);
    // An identifier that matches no record is ignored without a log.
    if (key == static_cast<int32_t>(AchievementKey::kNone))
        return;
    AchievementRecord* record = GetRecord(key);
    const int32_t count = GetCount(key);
    LogLine(std::string(ServiceTexts::kProgressLog1) + AchievementName(key) +
            std::string(ServiceTexts::kProgressLog2) +
            FloatText(static_cast<float>(count) / static_cast<float>(record->target)) +
            std::string(ServiceTexts::kProgressLog3) + FloatText(fraction) +
            std::string(ServiceTexts::kProgressLog4));
    // Progress never lowers a count: target 25 at fraction 0.5 gives 12.5, truncated to 12, and a
    // count of 15 stays 15. A NaN fraction becomes the smallest integer and loses to the present
    // count as well.
    CountOf(key) = std::max(count, TruncateCount(static_cast<float>(record->target) * fraction));
    Save();
}

void AchievementRegistry::ResetCount(int32_t key, bool force)
{
    AchievementRecord* record = GetRecord(key);
    if (record->Equals(noRecord))
    {
        LogErrorLine(std::string(ServiceTexts::kNoRecordLog) + AchievementName(key));
        return;
    }
    // A reached achievement keeps its count unless the caller forces the reset. Only the array
    // changes here; the saved text follows with the next Save.
    if (CountOf(key) < record->target || force)
    {
        CountOf(key) = 0;
        LogLine(std::string(ServiceTexts::kResetLog1) + AchievementName(key) +
                std::string(ServiceTexts::kResetLog2) + "0");
        return;
    }
    LogLine(std::string(ServiceTexts::kResetKeptLog1) + AchievementName(key) +
            std::string(ServiceTexts::kResetKeptLog2));
}

ScriptingString* AchievementRegistry::DescribeCounts()
{
    std::string text;
    // The null test in the loop condition gives an empty text before Load, where CountOf would
    // raise.
    for (int32_t key = 0; counts != nullptr && key < kAchievementCount; ++key)
        text += AchievementName(key) + std::string(ServiceTexts::kDescribeCount) +
                std::to_string(CountOf(key)) + std::string(ServiceTexts::kDescribeTarget) +
                std::to_string(GetRecord(key)->target) + std::string(ServiceTexts::kDescribeEnd);
    return NewString(text);
}

ScriptingString* AchievementRegistry::SerialiseCounts()
{
    AchievementCounts ordered{};
    // Going through CountOf makes a save before Load raise instead of writing zeros over the saved
    // counts.
    for (int32_t key = 0; key < kAchievementCount; ++key)
        ordered[static_cast<size_t>(key)] = CountOf(key);
    return NewString(FormatCounts(ordered));
}

std::map<int32_t, int32_t> AchievementRegistry::ParseCounts(ScriptingString* text)
{
    if (text == nullptr)
        RaiseNullReference();
    return ParseCountParts(Utf8(text));
}

std::string AchievementRegistry::SerialiseCounts(const std::map<int32_t, int32_t>& counts)
{
    std::string text;
    // The map must hold all keys 0 to 27; one missing key raises and no partial text is returned.
    if (!FormatCounts(counts, text))
        RaiseKeyNotFound();
    return text;
}

void RegisterAchievementRegistry(script_runtime::ImageBuilder& image)
{
    using Registry = AchievementRegistry;
    // SerialiseCounts is overloaded, so the cast picks the member without arguments for the script
    // side.
    image.Class<Registry, ScriptingObject>("", "AchievementRegistry")
        .Field<&Registry::noRecord>("noRecord", kFieldAttributePrivate)
        .Field<&Registry::records>("records", kFieldAttributePrivate)
        .Field<&Registry::recordsByKey>("recordsByKey", kFieldAttributePrivate)
        .Field<&Registry::counts>("counts", kFieldAttributePrivate)
        .StaticField("loadStatus", &Registry::loadStatus)
        .Constructor<&Registry::Construct>()
        .Method<&Registry::get_PendingMessage>("get_PendingMessage")
        .Method<&Registry::Load>("Load")
        .Method<&Registry::GetRecord>("GetRecord")
        .Method<&Registry::SetIdentifier>("SetIdentifier")
        .Method<&Registry::FindKey>("FindKey")
        .Method<&Registry::GetCount>("GetCount")
        .Method<&Registry::Advance>("Advance")
        .Method<&Registry::SetProgress>("SetProgress")
        .Method<&Registry::ResetCount>("ResetCount")
        .Method<&Registry::DescribeCounts>("DescribeCounts")
        .Method<static_cast<ScriptingString* (Registry::*)()>(&Registry::SerialiseCounts)>("SerialiseCounts");
    // The status holds its initial value from the runtime's start, before any script code runs.
    AchievementRegistry::InitializeStatics();
}
} // namespace Morrowcart
