#pragma once
#include "Platform/script_runtime/Registration.h"
#include "script_api/delegates/Delegate.h"

namespace OxlenEngine
{
// The add and remove accessors of an event kept in a field: the field combined with the handler, or without
// it, stored after the event's class check (a result of another class raises System.InvalidCastException and
// leaves the field as it was).
template <typename Event> void AddToEvent(Event*& field, Event* handler)
{
    Delegate* combined = Delegate::Combine(field, handler);
    CheckDelegateClass(combined, script_runtime::ClassOf<Event>());
    field = static_cast<Event*>(combined);
}

template <typename Event> void RemoveFromEvent(Event*& field, Event* handler)
{
    Delegate* remaining = Delegate::Remove(field, handler);
    CheckDelegateClass(remaining, script_runtime::ClassOf<Event>());
    field = static_cast<Event*>(remaining);
}
} // namespace OxlenEngine
