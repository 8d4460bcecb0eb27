#pragma once

// The generated registration list of the script bindings: one row {name, native function} per binding,
// registered with RegisterBinding in the list's order. Rows come with the natives of the script API.
void RegisterAllBindings();

// The number of rows of the list.
int RegisteredBindingCount();

// Installs the script runtime's content for the player's start: this list of bindings and the script
// images built so far. The player calls it before StartScriptRuntime.
void InstallScriptRuntimeContent();
