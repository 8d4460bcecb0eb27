#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Vector2.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// An event record of the run; its class decides its kind. The base has no fields: each of its twenty
// properties reports its default unless the record's class keeps the value in a field of its own. Script
// objects carry no C++ virtual table, so each property asks the record's class (the subclasses that keep it)
// and is registered as the script class's virtual property; Get<Name> is the non-virtual accessor.
struct KindDefinition : ScriptingObject
{
    int32_t get_Kind();
    int32_t get_Category();
    ScriptingString* get_Title();
    int32_t get_SupplyKind();
    // Minimum in x, maximum in y.
    OxlenEngine::Vector2 get_AmountRange();
    int32_t get_HealthDelta();
    bool get_AffectsAllMembers();
    bool get_SparesLeader();
    bool get_AffectsCondition();
    bool get_StatusMark();
    bool get_GrantsPick();
    ScriptingString* get_StatusText();
    ScriptingString* get_AltStatusText();
    int32_t get_Magnitude();
    int32_t get_ExtraA();
    int32_t get_ConditionId();
    int32_t get_Region();
    int32_t get_ExtraB();
    int32_t get_ExtraC();
    ScriptingString* get_ItemName();

    void Construct() {}
};

// A supply and health event (kind 0 in the generator's lists), drawn by weight.
struct IncidentRecord : KindDefinition
{
    int32_t kind;
    int32_t category;
    int32_t supplyKind;
    ScriptingString* title;
    OxlenEngine::Vector2 amountRange;
    int32_t healthDelta;
    bool affectsAllMembers;
    bool sparesLeader;
    bool affectsCondition;
    bool statusMark;
    bool grantsPick;
    float weight;

    void Construct() {}
};

// A member status event (kind 2), drawn by weight.
struct MemberStatusRecord : KindDefinition
{
    int32_t kind;
    ScriptingString* title;
    ScriptingString* statusText;
    int32_t magnitude;
    float weight;

    void Construct() { kind = 2; }
};

// The choice events (kinds 3 and 4): nothing but their kind.
struct ChoiceThreeRecord : KindDefinition
{
    int32_t kind;

    void Construct() { kind = 3; }
};

struct ChoiceFourRecord : KindDefinition
{
    int32_t kind;

    void Construct() { kind = 4; }
};

// A timed condition (kind 5) of a region (2 for any), drawn by weight; the further text is not read by the
// run.
struct TimedConditionRecord : KindDefinition
{
    int32_t kind;
    ScriptingString* title;
    int32_t category;
    int32_t conditionId;
    int32_t magnitude;
    int32_t region;
    ScriptingString* furtherText;
    float weight;

    void Construct() { kind = 5; }
};

// An item event (kind 6): its item name ends the run.
struct ItemRecord : KindDefinition
{
    int32_t kind;
    int32_t category;
    ScriptingString* title;
    ScriptingString* itemName;

    void Construct() { kind = 6; }
};

// A quiet record (kind 7).
struct QuietRecord : KindDefinition
{
    int32_t kind;
    int32_t category;

    void Construct() { kind = 7; }
};

void RegisterEventKinds(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
