#pragma once

// The registration list of the script bindings: one row {name, native function} per binding, registered with
// RegisterBinding in the list's order. A subsystem whose script API brings natives adds its rows here.
void RegisterAllBindings();

// The number of rows of the list.
int RegisteredBindingCount();
