/*
 * Answers one common set of properties for several record classes through their shared base. A
 * getter lists, as Keeps pairs, the fields that can supply its value, together with a default;
 * Property tests the object's runtime class against the pairs in order and reads the field of the
 * first match. Properties that no listed class keeps are answered with a constant. A record
 * class's field reaches callers of a getter only once its pair is listed there. The registration
 * at the end publishes the getters under two names each, then the record classes with their
 * fields.
 */
#include "game/flow/KindDefinition.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/objects/HandleCasts.h"

namespace Morrowcart
{
namespace
{
// The value of the first record class, among Records, that keeps it in its field Field; the default when
// the record is of none of them.
template <auto Field, typename Record> struct Keeps
{
};

// Declared without a body, so using Property with anything but Keeps pairs after the value type
// does not compile.
template <typename Value, typename... Keepers> struct Property;

// Splits the pairs into two packs of equal length, fields and record classes, which are later
// expanded in step, so that a field is read only from the class it was paired with.
template <typename Value, auto... Fields, typename... Records>
struct Property<Value, Keeps<Fields, Records>...>
{
    static Value Of(KindDefinition* self, Value fallback)
    {
        // Starts as the default and keeps it if no class matches, which is why the fold's result
        // can be dropped. The fold stops at the first match: for the category of an ItemRecord,
        // the incident and timed tests fail, the item's field is read and QuietRecord is not
        // tried.
        Value value = fallback;
        (void)(ReadInto<Fields, Records>(self, value) || ...);
        return value;
    }

    // Returns whether the class matched, not whether the value is useful. On a mismatch the value
    // stays untouched, so the default survives the failed tests.
    template <auto Field, typename Record> static bool ReadInto(KindDefinition* self, Value& value)
    {
        Record* record = OxlenEngine::AsInstanceOf<Record>(self);
        if (record == nullptr)
            return false;
        // A matching record's field counts even when it is zero or null; the default does not
        // replace it. For texts only the pointer is copied.
        value = record->*Field;
        return true;
    }
};

using Incident = IncidentRecord;
using Status = MemberStatusRecord;
using Timed = TimedConditionRecord;
using Item = ItemRecord;
} // namespace

int32_t KindDefinition::get_Kind()
{
    // The seven record classes registered below are all listed, so the default 7 is left for an
    // object that is none of them.
    return Property<int32_t, Keeps<&Incident::kind, Incident>, Keeps<&Status::kind, Status>,
                    Keeps<&ChoiceThreeRecord::kind, ChoiceThreeRecord>,
                    Keeps<&ChoiceFourRecord::kind, ChoiceFourRecord>, Keeps<&Timed::kind, Timed>,
                    Keeps<&Item::kind, Item>, Keeps<&QuietRecord::kind, QuietRecord>>::Of(this, 7);
}

int32_t KindDefinition::get_Category()
{
    // Member status and choice records have no pair here and answer 0. A listed record may hold 0
    // too, so a 0 does not tell the classes apart.
    return Property<int32_t, Keeps<&Incident::category, Incident>, Keeps<&Timed::category, Timed>,
                    Keeps<&Item::category, Item>, Keeps<&QuietRecord::category, QuietRecord>>::Of(this, 0);
}

ScriptingString* KindDefinition::get_Title()
{
    // Choice and quiet records answer null, so callers need to be ready for a missing title.
    return Property<ScriptingString*, Keeps<&Incident::title, Incident>, Keeps<&Status::title, Status>,
                    Keeps<&Timed::title, Timed>, Keeps<&Item::title, Item>>::Of(this, nullptr);
}

int32_t KindDefinition::get_SupplyKind()
{
    // The default is 11 rather than 0, so a 0 can only come from an incident's own field.
    return Property<int32_t, Keeps<&Incident::supplyKind, Incident>>::Of(this, 11);
}

OxlenEngine::Vector2 KindDefinition::get_AmountRange()
{
    return Property<OxlenEngine::Vector2, Keeps<&Incident::amountRange, Incident>>::Of(this, {0.0f, 0.0f});
}

int32_t KindDefinition::get_HealthDelta()
{
    return Property<int32_t, Keeps<&Incident::healthDelta, Incident>>::Of(this, 0);
}

// This flag and the next four, down to get_GrantsPick, are kept by incidents alone; other records
// answer false.
bool KindDefinition::get_AffectsAllMembers()
{
    return Property<bool, Keeps<&Incident::affectsAllMembers, Incident>>::Of(this, false);
}

bool KindDefinition::get_SparesLeader()
{
    return Property<bool, Keeps<&Incident::sparesLeader, Incident>>::Of(this, false);
}

bool KindDefinition::get_AffectsCondition()
{
    return Property<bool, Keeps<&Incident::affectsCondition, Incident>>::Of(this, false);
}

bool KindDefinition::get_StatusMark()
{
    return Property<bool, Keeps<&Incident::statusMark, Incident>>::Of(this, false);
}

bool KindDefinition::get_GrantsPick()
{
    return Property<bool, Keeps<&Incident::grantsPick, Incident>>::Of(this, false);
}

ScriptingString* KindDefinition::get_StatusText()
{
    return Property<ScriptingString*, Keeps<&Status::statusText, Status>>::Of(this, nullptr);
}

ScriptingString* KindDefinition::get_AltStatusText()
{
    // No record class supplies this text, so the answer is null whatever the object is. The
    // property still keeps its place among the registered ones.
    return nullptr;
}

int32_t KindDefinition::get_Magnitude()
{
    // Two separate classes share this property; which of them the number belongs to can be told
    // only from the record's class or kind.
    return Property<int32_t, Keeps<&Status::magnitude, Status>, Keeps<&Timed::magnitude, Timed>>::Of(this, 0);
}

int32_t KindDefinition::get_ExtraA()
{
    return 0;
}

int32_t KindDefinition::get_ConditionId()
{
    return Property<int32_t, Keeps<&Timed::conditionId, Timed>>::Of(this, 0);
}

int32_t KindDefinition::get_Region()
{
    // Records other than timed conditions answer 2, so a 0 or 1 can only come from a timed
    // condition's field.
    return Property<int32_t, Keeps<&Timed::region, Timed>>::Of(this, 2);
}

int32_t KindDefinition::get_ExtraB()
{
    return 0;
}

int32_t KindDefinition::get_ExtraC()
{
    return 0;
}

ScriptingString* KindDefinition::get_ItemName()
{
    // An item keeps this name in a field apart from its title, and the two may differ.
    return Property<ScriptingString*, Keeps<&Item::itemName, Item>>::Of(this, nullptr);
}

// Both names of a property are bound to the same function. A class that overrides the virtual
// getter changes what get_Kind answers, for instance, while the GetKind entry still leads to the
// function here. Moving a virtual entry changes the slot order.
void RegisterEventKinds(script_runtime::ImageBuilder& image)
{
    // The twenty properties in slot order, each as its virtual getter and its non-virtual accessor.
    image.Class<KindDefinition, ScriptingObject>("", "KindDefinition")
        .Flags(kTypeAttributeSerializable)
        .Constructor<&KindDefinition::Construct>()
        .VirtualMethod<&KindDefinition::get_Kind>("get_Kind")
        .Method<&KindDefinition::get_Kind>("GetKind")
        .VirtualMethod<&KindDefinition::get_Category>("get_Category")
        .Method<&KindDefinition::get_Category>("GetCategory")
        .VirtualMethod<&KindDefinition::get_Title>("get_Title")
        .Method<&KindDefinition::get_Title>("GetTitle")
        .VirtualMethod<&KindDefinition::get_SupplyKind>("get_SupplyKind")
        .Method<&KindDefinition::get_SupplyKind>("GetSupplyKind")
        .VirtualMethod<&KindDefinition::get_AmountRange>("get_AmountRange")
        .Method<&KindDefinition::get_AmountRange>("GetAmountRange")
        .VirtualMethod<&KindDefinition::get_HealthDelta>("get_HealthDelta")
        .Method<&KindDefinition::get_HealthDelta>("GetHealthDelta")
        .VirtualMethod<&KindDefinition::get_AffectsAllMembers>("get_AffectsAllMembers")
        .Method<&KindDefinition::get_AffectsAllMembers>("GetAffectsAllMembers")
        .VirtualMethod<&KindDefinition::get_SparesLeader>("get_SparesLeader")
        .Method<&KindDefinition::get_SparesLeader>("GetSparesLeader")
        .VirtualMethod<&KindDefinition::get_AffectsCondition>("get_AffectsCondition")
        .Method<&KindDefinition::get_AffectsCondition>("GetAffectsCondition")
        .VirtualMethod<&KindDefinition::get_StatusMark>("get_StatusMark")
        .Method<&KindDefinition::get_StatusMark>("GetStatusMark")
        .VirtualMethod<&KindDefinition::get_GrantsPick>("get_GrantsPick")
        .Method<&KindDefinition::get_GrantsPick>("GetGrantsPick")
        .VirtualMethod<&KindDefinition::get_StatusText>("get_StatusText")
        .Method<&KindDefinition::get_StatusText>("GetStatusText")
        .VirtualMethod<&KindDefinition::get_AltStatusText>("get_AltStatusText")
        .Method<&KindDefinition::get_AltStatusText>("GetAltStatusText")
        .VirtualMethod<&KindDefinition::get_Magnitude>("get_Magnitude")
        .Method<&KindDefinition::get_Magnitude>("GetMagnitude")
        .VirtualMethod<&KindDefinition::get_ExtraA>("get_ExtraA")
        .Method<&KindDefinition::get_ExtraA>("GetExtraA")
        .VirtualMethod<&KindDefinition::get_ConditionId>("get_ConditionId")
        .Method<&KindDefinition::get_ConditionId>("GetConditionId")
        .VirtualMethod<&KindDefinition::get_Region>("get_Region")
        .Method<&KindDefinition::get_Region>("GetRegion")
        .VirtualMethod<&KindDefinition::get_ExtraB>("get_ExtraB")
        .Method<&KindDefinition::get_ExtraB>("GetExtraB")
        .VirtualMethod<&KindDefinition::get_ExtraC>("get_ExtraC")
        .Method<&KindDefinition::get_ExtraC>("GetExtraC")
        .VirtualMethod<&KindDefinition::get_ItemName>("get_ItemName")
        .Method<&KindDefinition::get_ItemName>("GetItemName");
    // The weight has no getter on the base: code holding only a KindDefinition must reach the
    // record class or its field to read it. The same goes for the weights of the member status and
    // timed condition records.
    image.Class<IncidentRecord, KindDefinition>("", "IncidentRecord")
        .Flags(kTypeAttributeSerializable)
        .Field<&IncidentRecord::kind>("kind")
        .Field<&IncidentRecord::category>("category")
        .Field<&IncidentRecord::supplyKind>("supplyKind")
        .Field<&IncidentRecord::title>("title")
        .Field<&IncidentRecord::amountRange>("amountRange")
        .Field<&IncidentRecord::healthDelta>("healthDelta")
        .Field<&IncidentRecord::affectsAllMembers>("affectsAllMembers")
        .Field<&IncidentRecord::sparesLeader>("sparesLeader")
        .Field<&IncidentRecord::affectsCondition>("affectsCondition")
        .Field<&IncidentRecord::statusMark>("statusMark")
        .Field<&IncidentRecord::grantsPick>("grantsPick")
        .Field<&IncidentRecord::weight>("weight")
        .Constructor<&IncidentRecord::Construct>();
    image.Class<MemberStatusRecord, KindDefinition>("", "MemberStatusRecord")
        .Flags(kTypeAttributeSerializable)
        .Field<&MemberStatusRecord::kind>("kind")
        .Field<&MemberStatusRecord::title>("title")
        .Field<&MemberStatusRecord::statusText>("statusText")
        .Field<&MemberStatusRecord::magnitude>("magnitude")
        .Field<&MemberStatusRecord::weight>("weight")
        .Constructor<&MemberStatusRecord::Construct>();
    // Only the kind is kept, here and in ChoiceFourRecord, so the other getters answer their
    // defaults: supply kind 11, region 2, null texts.
    image.Class<ChoiceThreeRecord, KindDefinition>("", "ChoiceThreeRecord")
        .Flags(kTypeAttributeSerializable)
        .Field<&ChoiceThreeRecord::kind>("kind")
        .Constructor<&ChoiceThreeRecord::Construct>();
    image.Class<ChoiceFourRecord, KindDefinition>("", "ChoiceFourRecord")
        .Flags(kTypeAttributeSerializable)
        .Field<&ChoiceFourRecord::kind>("kind")
        .Constructor<&ChoiceFourRecord::Construct>();
    // Like the weight, furtherText is reachable only as a field, since no getter reads it.
    image.Class<TimedConditionRecord, KindDefinition>("", "TimedConditionRecord")
        .Flags(kTypeAttributeSerializable)
        .Field<&TimedConditionRecord::kind>("kind")
        .Field<&TimedConditionRecord::title>("title")
        .Field<&TimedConditionRecord::category>("category")
        .Field<&TimedConditionRecord::conditionId>("conditionId")
        .Field<&TimedConditionRecord::magnitude>("magnitude")
        .Field<&TimedConditionRecord::region>("region")
        .Field<&TimedConditionRecord::furtherText>("furtherText")
        .Field<&TimedConditionRecord::weight>("weight")
        .Constructor<&TimedConditionRecord::Construct>();
    image.Class<ItemRecord, KindDefinition>("", "ItemRecord")
        .Flags(kTypeAttributeSerializable)
        .Field<&ItemRecord::kind>("kind")
        .Field<&ItemRecord::category>("category")
        .Field<&ItemRecord::title>("title")
        .Field<&ItemRecord::itemName>("itemName")
        .Constructor<&ItemRecord::Construct>();
    // Has a kind and a category but no title, so get_Title answers null for it.
    image.Class<QuietRecord, KindDefinition>("", "QuietRecord")
        .Flags(kTypeAttributeSerializable)
        .Field<&QuietRecord::kind>("kind")
        .Field<&QuietRecord::category>("category")
        .Constructor<&QuietRecord::Construct>();
}
} // namespace Morrowcart
