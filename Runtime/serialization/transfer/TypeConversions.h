#pragma once
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"

// The process-wide table of conversions the type-tree-guided read applies to a field stored under another
// basic type than the running one: (stored type name, wanted type name), compared as texts, to the function
// that reads the stored value at the field's position and stores the wanted one.

// The conversion of the pair; null when none is registered.
TypeConversionFunction FindConversion(const char* storedType, const char* wantedType);
// Adds the pair, or replaces its function.
void RegisterConversion(const char* storedType, const char* wantedType, TypeConversionFunction function);
// Empties the table.
void ClearAllowedConversions();

// Registers the engine's 75 conversions: "float" to "double", "double" to "float", "int" to "float", and from
// each of "UInt64", "int", "unsigned int", "UInt16", "SInt16", "UInt8", "SInt8", "bool" to each of those and
// "SInt64". Integers widen by sign extension from the signed types and by zero extension from the others,
// narrow by keeping the low bytes; to "bool" is value != 0.
void RegisterAllowedConversions();
