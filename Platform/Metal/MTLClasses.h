#pragma once
#include <string>

// The Metal bundle's classes looked up by name (`classNamed:`): the layer knows the descriptor classes of
// the framework; tests may withhold one to see a lookup fail.
struct MTLClass
{
    const char* name;
};

// The class of the name in the Metal bundle, or null for a name the bundle lacks or a withheld class.
const MTLClass* MTLBundleClassNamed(const std::string& name);
// Tests: the lookup of the name fails (true) or succeeds again (false).
void MTLWithholdClass(const std::string& name, bool withheld);
