/*
 * Builds the records through a few shared paths and registers them with the script runtime. Full
 * factories and presets end in Make, text factories in MakeText, and both of these start from
 * NewRecord. ReadBack goes the other way, from a text to a record, by comparing it with the same
 * texts the factories hand out. The kind list, the preset table, the explicit instantiations and
 * the registered names therefore have to change together when a factory is added.
 */
#include "game/state/ValueRecord.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecordTexts.h"

#include <iterator>
#include <string>
#include <string_view>

namespace Morrowcart
{
namespace
{

// A preset's values for the general factory (IntC, FloatF and FloatB are 0 in every preset, the variant 0),
// the IntB it sets afterwards and its own text.
struct PresetRow
{
    int32_t kind;
    int32_t intA;
    // The IntB that Make receives; intB below replaces it before the record is returned.
    int32_t intBPassed;
    float floatA;
    float floatC;
    float floatD;
    float floatE;
    // Shared by both presets of a kind and also replaced after Make, so ReadBack does not compare
    // it.
    std::string_view pairText;
    int32_t intB;
    std::string_view text;
};

// The row's index is the template argument of MakePreset, so reordering rows changes what each
// named preset returns. Within a pair only intB and text differ, as with 20 and 25 for kind 9.
constexpr PresetRow kPresets[6] = {
    {9, 0, 15, 0.2f, 0, 0, 1, ValueRecordTexts::kHuntText, 20, ValueRecordTexts::kPreset9AText},
    {9, 0, 15, 0.2f, 0, 0, 1, ValueRecordTexts::kHuntText, 25, ValueRecordTexts::kPreset9BText},
    {11, 0, 4, 0, 5, 35, 1, ValueRecordTexts::kShootText, 5, ValueRecordTexts::kPreset11AText},
    {11, 0, 4, 0, 5, 35, 1, ValueRecordTexts::kShootText, 7, ValueRecordTexts::kPreset11BText},
    {7, 12, 30, 0.2f, 5, 35, 3, ValueRecordTexts::kStandText, 40, ValueRecordTexts::kPreset7AText},
    {7, 12, 30, 0.2f, 5, 35, 3, ValueRecordTexts::kStandText, 50, ValueRecordTexts::kPreset7BText},
};

// The kinds of the text factories, each made with a content text of its own.
constexpr int32_t kTextFactoryKinds[] = {2, 3, 10, 14, 19, 20};

// Serves both the text factories and ReadBack, which keeps the two in agreement. A kind added to
// kTextFactoryKinds needs its own case here, or it silently takes kind 20's text.
constexpr std::string_view TextOfKind(int32_t kind)
{
    switch (kind)
    {
    case 2:
        return ValueRecordTexts::kKind2Text;
    case 3:
        return ValueRecordTexts::kKind3Text;
    case 10:
        return ValueRecordTexts::kKind10Text;
    case 14:
        return ValueRecordTexts::kKind14Text;
    case 19:
        return ValueRecordTexts::kKind19Text;
    default: // 20, the last text factory's kind
        return ValueRecordTexts::kKind20Text;
    }
}

// Runs Construct explicitly after New, so that the nonzero defaults are in place before a factory
// fills in its fields.
ValueRecord* NewRecord()
{
    ValueRecord* record = script_runtime::New<ValueRecord>();
    record->Construct();
    return record;
}
} // namespace

// Sets only the two nonzero defaults; the other fields have to be zero already.
void ValueRecord::Construct()
{
    FloatE = 1.0f;
    FloatF = 40.0f;
}

// The order of the parameters differs from that of the fields: intC comes before intA, and floatF
// before floatA. Neighbours share a type, so swapped arguments still compile.
ValueRecord* ValueRecord::Make(int32_t kind, int32_t intC, int32_t intA, int32_t intB, int32_t variant,
                               ScriptingString* text, float floatF, float floatA, float floatB, float floatC,
                               float floatD, float floatE)
{
    ValueRecord* record = NewRecord();
    record->Kind = kind;
    record->IntC = intC;
    record->IntA = intA;
    record->IntB = intB;
    // 0 means "not given", so a caller cannot ask for variant 0 itself; the store is asked at the
    // moment the record is made.
    record->Variant = variant != 0 ? variant : GameStateStore::GetEntryVariant();
    record->Text = text;
    record->FloatF = floatF;
    record->FloatA = floatA;
    record->FloatB = floatB;
    record->FloatC = floatC;
    record->FloatD = floatD;
    record->FloatE = floatE;
    return record;
}

ValueRecord* ValueRecord::MakeText(int32_t kind, ScriptingString* text)
{
    ValueRecord* record = NewRecord();
    record->Kind = kind;
    record->Text = text;
    return record;
}

template <int32_t Kind> ValueRecord* ValueRecord::MakeTextOfKind()
{
    return MakeText(Kind, NewString(TextOfKind(Kind)));
}

// The index has to be below 6, the number of rows. The zeros passed to Make also overwrite
// Construct's FloatF, so a preset has 0 there, not 40. Row 4, for example, gives kind 7 with IntA
// 12, FloatA 0.2, FloatC 5, FloatD 35 and FloatE 3.
ValueRecord* ValueRecord::MakePresetOfRow(size_t preset)
{
    const PresetRow& row = kPresets[preset];
    ValueRecord* record = Make(row.kind, 0, row.intA, row.intBPassed, 0, NewString(row.pairText), 0,
                               row.floatA, 0, row.floatC, row.floatD, row.floatE);
    // Has to follow Make, which writes both fields: row 0 goes in with IntB 15 and the pair's text
    // and comes out with 20 and its own text.
    record->IntB = row.intB;
    record->Text = NewString(row.text);
    return record;
}

template <size_t Preset> ValueRecord* ValueRecord::MakePreset()
{
    return MakePresetOfRow(Preset);
}

ValueRecord* ValueRecord::ReadBack(ScriptingString* text)
{
    // A null text is compared as an empty string; the records made from the parameter below still
    // receive the null itself.
    const std::string value = text != nullptr ? Utf8(text) : std::string();
    for (int32_t kind : kTextFactoryKinds)
        if (value == TextOfKind(kind))
            return MakeText(kind, text);
    for (size_t preset = 0; preset < std::size(kPresets); ++preset)
        if (value == kPresets[preset].text)
            return MakePresetOfRow(preset);
    // In Make's order this is IntC 4, IntA 6, IntB 16, the store's variant, then FloatF 40, FloatA
    // 0.2, FloatB 0.05, FloatC 5, FloatD 35 and FloatE 1.
    return Make(0, 4, 6, 16, 0, text, 40.0f, 0.2f, 0.05f, 5.0f, 35.0f, 1.0f);
}

// These two templates are defined in this source file, so the header's factory pointers link only
// for the arguments instantiated here. MakeOfKind has its body in the header and needs no such
// line.
template ValueRecord* ValueRecord::MakeTextOfKind<2>();
template ValueRecord* ValueRecord::MakeTextOfKind<3>();
template ValueRecord* ValueRecord::MakeTextOfKind<10>();
template ValueRecord* ValueRecord::MakeTextOfKind<14>();
template ValueRecord* ValueRecord::MakeTextOfKind<19>();
template ValueRecord* ValueRecord::MakeTextOfKind<20>();
template ValueRecord* ValueRecord::MakePreset<0>();
template ValueRecord* ValueRecord::MakePreset<1>();
template ValueRecord* ValueRecord::MakePreset<2>();
template ValueRecord* ValueRecord::MakePreset<3>();
template ValueRecord* ValueRecord::MakePreset<4>();
template ValueRecord* ValueRecord::MakePreset<5>();

// Binds each name string to a field or function. Several names may share one function: MakeKind0
// and MakeKind0B are the same pointer, and MakePreset7A is also bound as MakeKind7First. Renaming
// a C++ member leaves its string as it was, so the two have to be changed separately.
void RegisterValueRecord(script_runtime::ImageBuilder& image)
{
    image.Class<ValueRecord, ScriptingObject>("", "ValueRecord")
        .Field<&ValueRecord::Kind>("Kind")
        .Field<&ValueRecord::Variant>("Variant")
        .Field<&ValueRecord::IntA>("IntA")
        .Field<&ValueRecord::IntB>("IntB")
        .Field<&ValueRecord::FloatA>("FloatA")
        .Field<&ValueRecord::FloatB>("FloatB")
        .Field<&ValueRecord::FloatC>("FloatC")
        .Field<&ValueRecord::FloatD>("FloatD")
        .Field<&ValueRecord::IntC>("IntC")
        .Field<&ValueRecord::FloatE>("FloatE")
        .Field<&ValueRecord::FloatF>("FloatF")
        .Field<&ValueRecord::Text>("Text")
        .Constructor<&ValueRecord::Construct>()
        .Method<&ValueRecord::Make>("Make")
        .Method<&ValueRecord::MakeText>("MakeText")
        .Method<ValueRecord::MakeKind0>("MakeKind0")
        .Method<ValueRecord::MakeKind0B>("MakeKind0B")
        .Method<ValueRecord::MakeKind1>("MakeKind1")
        .Method<ValueRecord::MakeKind4>("MakeKind4")
        .Method<ValueRecord::MakeKind5>("MakeKind5")
        .Method<ValueRecord::MakeKind6>("MakeKind6")
        .Method<ValueRecord::MakeKind7>("MakeKind7")
        .Method<ValueRecord::MakeKind7B>("MakeKind7B")
        .Method<ValueRecord::MakeKind8>("MakeKind8")
        .Method<ValueRecord::MakeKind9>("MakeKind9")
        .Method<ValueRecord::MakeKind9B>("MakeKind9B")
        .Method<ValueRecord::MakeKind11>("MakeKind11")
        .Method<ValueRecord::MakeKind12>("MakeKind12")
        .Method<ValueRecord::MakeKind13>("MakeKind13")
        .Method<ValueRecord::MakeKind15>("MakeKind15")
        .Method<ValueRecord::MakeKind16>("MakeKind16")
        .Method<ValueRecord::MakeKind17>("MakeKind17")
        .Method<ValueRecord::MakeKind18>("MakeKind18")
        .Method<ValueRecord::MakeKind2>("MakeKind2")
        .Method<ValueRecord::MakeKind3>("MakeKind3")
        .Method<ValueRecord::MakeKind10>("MakeKind10")
        .Method<ValueRecord::MakeKind14>("MakeKind14")
        .Method<ValueRecord::MakeKind19>("MakeKind19")
        .Method<ValueRecord::MakeKind20>("MakeKind20")
        .Method<ValueRecord::MakePreset9A>("MakePreset9A")
        .Method<ValueRecord::MakePreset9B>("MakePreset9B")
        .Method<ValueRecord::MakePreset11A>("MakePreset11A")
        .Method<ValueRecord::MakePreset11B>("MakePreset11B")
        .Method<ValueRecord::MakePreset7A>("MakePreset7A")
        .Method<ValueRecord::MakePreset7B>("MakePreset7B")
        // The store's lookups name the presets by their pair's order.
        .Method<ValueRecord::MakePreset7A>("MakeKind7First")
        .Method<ValueRecord::MakePreset7B>("MakeKind7Second")
        .Method<ValueRecord::MakePreset9A>("MakeKind9First")
        .Method<ValueRecord::MakePreset9B>("MakeKind9Second")
        .Method<ValueRecord::MakePreset11A>("MakeKind11First")
        .Method<ValueRecord::MakePreset11B>("MakeKind11Second");
}
} // namespace Morrowcart
