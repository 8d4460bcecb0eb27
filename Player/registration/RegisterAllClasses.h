#pragma once

// Registers every engine class that is built, in the engine's fixed order (the order has no effect:
// the registration table is indexed by class ID).
void RegisterAllClasses();
