#pragma once
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"

namespace OxlenEngine
{
// Reads a property of the engine object through its binding (which fills an engine record by address) into
// the script value of the same layout.
template <typename Record, typename Value>
void ReadBoundValue(NamedBindingSlot& binding, ScriptingObject* self, Value& value)
{
    Record record;
    binding.Get<void (*)(ScriptingObject*, Record*)>()(self, &record);
    value = CopyAs<Value>(record);
}

// Writes a script value through the property's binding, as the engine record of the same layout.
template <typename Record, typename Value>
void WriteBoundValue(NamedBindingSlot& binding, ScriptingObject* self, Value& value)
{
    Record record = CopyAs<Record>(value);
    binding.Get<void (*)(ScriptingObject*, const Record*)>()(self, &record);
}
} // namespace OxlenEngine

// The wrappers of a property that an instance reads and writes through bindings, as the script API declares
// them: get_name returns what its native INTERNAL_get_name reads, set_name hands the value to
// INTERNAL_set_name; the natives run the binding slots with the engine record type Record.
#define OXLEN_BOUND_GETTER(Class, Type, Record, name, binding)                                               \
    Type Class::get_##name()                                                                                 \
    {                                                                                                        \
        Type value;                                                                                          \
        INTERNAL_get_##name(value);                                                                          \
        return value;                                                                                        \
    }                                                                                                        \
    void Class::INTERNAL_get_##name(Type& value)                                                             \
    {                                                                                                        \
        ReadBoundValue<Record>(binding, this, value);                                                        \
    }

#define OXLEN_BOUND_SETTER(Class, Type, Record, name, binding)                                               \
    void Class::set_##name(Type value)                                                                       \
    {                                                                                                        \
        INTERNAL_set_##name(value);                                                                          \
    }                                                                                                        \
    void Class::INTERNAL_set_##name(Type& value)                                                             \
    {                                                                                                        \
        WriteBoundValue<Record>(binding, this, value);                                                       \
    }

#define OXLEN_BOUND_PROPERTY(Class, Type, Record, name, getBinding, setBinding)                              \
    OXLEN_BOUND_GETTER(Class, Type, Record, name, getBinding)                                                \
    OXLEN_BOUND_SETTER(Class, Type, Record, name, setBinding)
