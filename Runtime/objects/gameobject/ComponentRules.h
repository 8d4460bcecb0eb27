#pragma once
#include <cstdint>
#include <set>

// Which components need, exclude or may repeat which others on one game object. The tables are built on
// the first lookup from the rules below, each rule entered for its class and for every class registered as
// derived from it at that moment; rules may name classes that are not registered, which then never match.
// They are freed with the classes (Component's clean-up), so a new registration builds them again.

using ComponentClassSet = std::set<int32_t>;

// The classes a component of this class requires, ascending; an empty list for a class without such rules
// (the lookup enters it).
const ComponentClassSet& FindRequiredComponentClasses(int32_t classID);
// The classes a component of this class conflicts with, ascending; an empty list for a class without such
// rules (the lookup enters it).
const ComponentClassSet& FindConflictingComponentClasses(int32_t classID);
// Whether one game object may hold several components of exactly this class.
bool AllowsMultipleComponentsOfClass(int32_t classID);

// Frees the tables; the next lookup builds them afresh.
void CleanupComponentRules();
