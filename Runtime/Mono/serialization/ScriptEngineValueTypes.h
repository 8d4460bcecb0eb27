#pragma once
#include "Runtime/Mono/serialization/ScriptFieldCommands.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstddef>
#include <cstdint>

// Engine value types of the libraries above the script runtime whose script classes are handles over an
// engine value (the immediate-mode GUI's RectOffset and GUIStyle). Their fields move through a temporary
// engine value with the engine type's layout, as curves and gradients do (ScriptFieldSpecialTypes.h), but the
// routines that know the layout belong to the library owning the type: it installs this table at its start
// (ServiceSlot<const ScriptEngineValueTypes>) and removes it at its stop. Without the table, or without a
// row, fields of the type are not transferred.

// The transfer kinds a row has routines for.
enum class ScriptEngineValueKind : uint8_t
{
    kPlainRead,
    kSwappedRead,
    kGuidedRead,
    kWrite,
    kTypeTreeBuild,
    kRemap,
    kCount,
};
constexpr size_t kScriptEngineValueKindCount = static_cast<size_t>(ScriptEngineValueKind::kCount);

// One type's routines for a single field and for an array's elements, by kind; a null routine leaves the kind
// without the field (the remap of a value that holds no reference).
struct ScriptEngineValueRoutines
{
    ScriptFieldRoutine field[kScriptEngineValueKindCount] = {};
    ScriptFieldRoutine arrayElement[kScriptEngineValueKindCount] = {};
};

struct ScriptEngineValueTypes
{
    const ScriptEngineValueRoutines* rectOffset = nullptr;
    const ScriptEngineValueRoutines* guiStyle = nullptr;
};

// Whether the family is one of an engine value type of the table.
constexpr bool IsScriptEngineValueFamily(ScriptFieldFamily family)
{
    return family == ScriptFieldFamily::kRectOffset || family == ScriptFieldFamily::kGUIStyle;
}

// The installed routine of the engine value family for the transfer key (a single field's or an array
// element's); null without a table, a row or a routine of that kind.
ScriptFieldRoutine FindScriptEngineValueRoutine(ScriptFieldFamily family, uint16_t key, bool arrayElement);
