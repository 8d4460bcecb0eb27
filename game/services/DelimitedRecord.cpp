/*
 * Turns two delimited save texts into one record and builds a one-line summary from it. Construct
 * makes the default objects, then ReadRunText and ReadCompanion hand the fields from
 * ReadRecordFields to a store lambda, which chooses the destination by position. The field kinds
 * come from RunTextFieldKind and CompanionFieldKind, and the lambdas have to agree with them: a
 * std::get for another type throws std::bad_variant_access. The failure flag is static, so it
 * tells only of the record constructed last.
 */
#include "game/services/DelimitedRecord.h"

#include "Platform/script_runtime/Registration.h"
#include "game/services/RunRecordFields.h"
#include "game/services/ServiceTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/MemberRecord.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

#include <algorithm>
#include <string>

namespace Morrowcart
{
namespace
{

// The run text's layout: members at 3 to 32 (five of six fields), picks at 65 to 84 (five of
// four), second meters at 87 to 91. A changed count moves the ranges that the store lambda in
// ReadRunText tests.
constexpr size_t kRecordMembersStart = 3;
constexpr size_t kFieldsPerMember = 6;
constexpr size_t kRecordPicksStart = 65;
constexpr size_t kFieldsPerPick = 4;
constexpr size_t kSecondMetersStart = 87;
constexpr size_t kMemberCount = 5;
// These two are positions in the run text and serve unchanged as indices into intValues.
constexpr size_t kDistancePosition = 47;
constexpr size_t kStagePosition = 49;

ScriptingString* TextOf(RecordFieldValue& value)
{
    return NewString(std::get<std::string>(value));
}

// The field is the offset within one member's six, 0 to 5; the default case takes 5.
void StoreMemberField(MemberRecord* member, size_t field, RecordFieldValue& value)
{
    switch (field)
    {
    case 0:
        member->Name = TextOf(value);
        break;
    case 1:
        member->Health = std::get<int32_t>(value);
        break;
    case 2:
        member->Status = std::get<int32_t>(value);
        break;
    case 3:
        member->ConditionText = TextOf(value);
        break;
    case 4:
        member->ConditionCountdown = std::get<int32_t>(value);
        break;
    default:
        member->RoleFlag = std::get<bool>(value);
        break;
    }
}

// The field is the offset within one pick's four, 0 to 3; the default case takes 3.
void StorePickField(CategoryEntry* pick, size_t field, RecordFieldValue& value)
{
    switch (field)
    {
    case 0:
        pick->category = std::get<int32_t>(value);
        break;
    case 1:
        pick->name = TextOf(value);
        break;
    case 2:
        pick->text = TextOf(value);
        break;
    default:
        pick->frame = std::get<int32_t>(value);
        break;
    }
}
} // namespace

void DelimitedRecord::InitializeStatics()
{
    LastReadFailed = false;
}

// Has to run before either read, since the store lambdas write through these objects and arrays
// without a null test.
void DelimitedRecord::MakeDefaults()
{
    members = NewArray<MemberRecord*>(kMemberCount);
    for (size_t i = 0; i < kMemberCount; ++i)
        (*members)[i] = NewMemberRecord();
    picks = NewArray<CategoryEntry*>(kMemberCount);
    for (size_t i = 0; i < kMemberCount; ++i)
        (*picks)[i] = script_runtime::New<CategoryEntry>();
    // Each array spans all 102 positions, so that a value's position is its index; the slots of
    // positions stored elsewhere go unused.
    intValues = NewArray<int32_t>(kRunTextFields);
    flagValues = NewArray<bool>(kRunTextFields);
    textValues = NewArray<ScriptingString*>(kRunTextFields);
    companionList = NewArray<int32_t>(kMemberCount);
    // These start values remain when there is no companion text.
    for (size_t i = 0; i < kMemberCount; ++i)
        (*companionList)[i] = ServiceTexts::kCompanionListStart[i];
    companionInts = NewArray<int32_t>(4);
}

bool DelimitedRecord::ReadRunText(ScriptingString* text)
{
    if (text == nullptr)
        return false;
    // Position 10 gives (10 - 3) / 6 = 1 with remainder 1, member 1's Health; position 70 gives
    // (70 - 65) / 4 = 1 with remainder 1, pick 1's name. The first tests go upwards, so the member
    // range needs no lower bound. What no range claims goes by its type into one of the three
    // arrays, where a float has no place: position 33 is the only one for it.
    const auto store = [this](size_t position, RecordFieldValue&& value)
    {
        if (position == 0)
            headerInt = std::get<int32_t>(value);
        else if (position == 1)
            headerFlag = std::get<bool>(value);
        else if (position == 2)
            headerText = TextOf(value);
        else if (position < kRecordMembersStart + kFieldsPerMember * kMemberCount)
            StoreMemberField((*members)[(position - kRecordMembersStart) / kFieldsPerMember],
                             (position - kRecordMembersStart) % kFieldsPerMember, value);
        else if (position == 33)
            value33 = std::get<float>(value);
        else if (position >= kRecordPicksStart &&
                 position < kRecordPicksStart + kFieldsPerPick * kMemberCount)
            StorePickField((*picks)[(position - kRecordPicksStart) / kFieldsPerPick],
                           (position - kRecordPicksStart) % kFieldsPerPick, value);
        else if (position >= kSecondMetersStart && position < kSecondMetersStart + kMemberCount)
            (*members)[position - kSecondMetersStart]->SecondMeter = std::get<int32_t>(value);
        else if (std::holds_alternative<int32_t>(value))
            (*intValues)[position] = std::get<int32_t>(value);
        else if (std::holds_alternative<bool>(value))
            (*flagValues)[position] = std::get<bool>(value);
        else
            (*textValues)[position] = TextOf(value);
    };
    // A value coming back means that the reading failed; none means success.
    return !ReadRecordFields(Utf8(text), RunTextFieldKind, store).has_value();
}

bool DelimitedRecord::ReadCompanion(ScriptingString* text)
{
    // Position 7 goes to companionList[2] and position 12 to companionInts[2].
    const auto store = [this](size_t position, RecordFieldValue&& value)
    {
        if (position == 0)
            companionFlag1 = std::get<bool>(value);
        else if (position == 1)
            companionFlag2 = std::get<bool>(value);
        else if (position == 2)
            companionInt = std::get<int32_t>(value);
        else if (position < 10)
            (*companionList)[position - 5] = std::get<int32_t>(value);
        else if (position < 14)
            (*companionInts)[position - 10] = std::get<int32_t>(value);
        else
            companionFlag14 = std::get<bool>(value);
    };
    return !ReadRecordFields(Utf8(text), CompanionFieldKind, store).has_value();
}

void DelimitedRecord::Construct(ScriptingString* first, ScriptingString* second)
{
    LastReadFailed = false;
    MakeDefaults();
    bool read = ReadRunText(first);
    if (read)
    {
        // Picks can be dropped only after the reading, because StorePickField writes through each
        // of them. After a failed read this is skipped and all five objects stay.
        for (size_t i = 0; i < kMemberCount; ++i)
            if (CategoryEntry* pick = (*picks)[i]; pick->name == nullptr || pick->name->length == 0)
                (*picks)[i] = nullptr;
        // ReadCompanion does not test for null itself. It is not tried when the run text failed.
        if (second != nullptr && second->length > 0)
            read = ReadCompanion(second);
    }
    if (read)
        return;
    LogErrorLine(ServiceTexts::kRecordReadError);
    LastReadFailed = true;
}

ScriptingString* DelimitedRecord::SummaryText()
{
    const int32_t stage = (*intValues)[kStagePosition];
    // Stages count from 1 and the texts from 0, so stage 3 takes kSummaryStages[2]. A stage of 0
    // or 5 gives an empty text, and the separators on both sides of it are still written.
    const std::string_view stageText =
        stage >= 1 && stage <= 4 ? ServiceTexts::kSummaryStages[stage - 1] : std::string_view();
    // A stored -12 shows as 0. As a float the distance is exact up to 16777216; larger values may
    // be rounded.
    const float distance = std::max(static_cast<float>((*intValues)[kDistancePosition]), 0.0f);
    std::string summary = Utf8((*members)[0]->Name);
    summary += ServiceTexts::kSummarySeparator;
    // The run kind is known from the companion text, not from the run text.
    summary += companionFlag1 ? ServiceTexts::kSummaryEndlessRun : ServiceTexts::kSummaryRouteRun;
    summary += ServiceTexts::kSummarySeparator;
    summary += stageText;
    summary += ServiceTexts::kSummarySeparator;
    summary += ValueText(distance);
    summary += ServiceTexts::kSummaryEnd;
    return NewString(summary);
}

// Gives a record even when the texts did not read; the caller has to ask LastReadFailed before
// another record is constructed, which sets it anew.
DelimitedRecord* NewDelimitedRecord(ScriptingString* first, ScriptingString* second)
{
    auto* record = script_runtime::New<DelimitedRecord>();
    record->Construct(first, second);
    return record;
}

void RegisterDelimitedRecord(script_runtime::ImageBuilder& image)
{
    using Record = DelimitedRecord;
    image.Class<Record, ScriptingObject>("", "DelimitedRecord")
        .Field<&Record::headerInt>("headerInt")
        .Field<&Record::headerFlag>("headerFlag")
        .Field<&Record::headerText>("headerText")
        .Field<&Record::members>("members")
        .Field<&Record::value33>("value33")
        .Field<&Record::intValues>("intValues")
        .Field<&Record::flagValues>("flagValues")
        .Field<&Record::textValues>("textValues")
        .Field<&Record::picks>("picks")
        .Field<&Record::companionFlag1>("companionFlag1")
        .Field<&Record::companionFlag2>("companionFlag2")
        .Field<&Record::companionInt>("companionInt")
        .Field<&Record::companionList>("companionList")
        .Field<&Record::companionInts>("companionInts")
        .Field<&Record::companionFlag14>("companionFlag14")
        .StaticField("LastReadFailed", &Record::LastReadFailed)
        .Constructor<&Record::Construct>()
        .Method<&Record::SummaryText>("SummaryText")
        .Method<&Record::get_HeaderFlag>("get_HeaderFlag")
        .Method<&Record::get_Members>("get_Members")
        .Method<&Record::get_LastReadFailed>("get_LastReadFailed");
    // Gives the flag its value at registration, so it can be asked for before the first record
    // exists.
    DelimitedRecord::InitializeStatics();
}
} // namespace Morrowcart
