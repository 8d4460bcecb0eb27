#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/classes/ClassIDs.h"

#include <cstdint>

// The class-derivation bit matrix: bit (derived x 321 + base) is set when the class `derived` is
// registered and `base` is itself or one of its ancestors. Every class ID stays below 321.
constexpr int32_t kDerivationClassCount = ClassID::kCount;

// Made with the class tables (empty until built) and freed with them.
void CreateDerivationMatrix();
void DestroyDerivationMatrix();

// Fills the matrix from the class records; runs once, after every record exists.
void BuildDerivationMatrix();

// One bit of the matrix; false for any class ID outside the matrix and before it is built.
bool IsDerivedFrom(int32_t derivedClassID, int32_t baseClassID);

// Appends, in ascending class ID order, every registered class ID that derives from the base (the base
// included); with the flag, abstract classes are left out.
void FindDerivedClassIDs(int32_t baseClassID, dynamic_array<int32_t>& result, bool onlyNonAbstract);
