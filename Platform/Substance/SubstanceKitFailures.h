#pragma once
#include "Platform/Substance/SubstanceKit.h"

// Failures that tests give the kit's operations: while a code is set for an operation, every call of it
// answers that code and does nothing else. The start and the stop of the layer clear them all.
namespace SubstanceKit
{
void SetFailure(SubstanceKitOperation operation, int code);
void ClearFailures();
int InjectedFailure(SubstanceKitOperation operation);
} // namespace SubstanceKit
