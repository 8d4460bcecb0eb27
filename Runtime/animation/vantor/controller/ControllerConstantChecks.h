#pragma once
#include "Runtime/animation/vantor/controller/ControllerConstant.h"

// The checks of a controller constant read from outside data: every count with its array, every record
// present, no more motion sets in a state machine than the controller has layers, and every index the
// runtime follows (layers to state machines and motion sets, transitions and selectors to states and
// selectors, states to blend trees, blend tree nodes to their children, blend data and neighbours,
// parameters to their default values) inside what it names.
namespace vantor
{
// Null for a sound constant, else the reason it is not.
const char* FindControllerConstantFault(const ControllerConstant& constant);
} // namespace vantor
