#pragma once
#include <cstdint>

// A class's own start-up work: its record initialiser, and the optional functions run once when the
// engine starts, when graphics start and when the engine cleans up.
using ClassFunction = void (*)();

// Enters the class's functions in the registration table (indexed by class ID, created on the first
// registration). An ID registered before is reported and its functions replaced.
void RegisterObjectClass(int32_t classID, ClassFunction recordInitializer, ClassFunction initialize,
                         ClassFunction postInitialize, ClassFunction cleanup);

// Runs every record initialiser in ascending class ID order, then builds the derivation matrix.
void InitializeAllClassRecords();
// Every initialise function, in ascending class ID order.
void InitializeAllClasses();
// Every post-initialise function, in ascending class ID order, then the message dispatch is built.
void PostInitializeAllClasses();
// Every clean-up function in ascending class ID order; then the registration table is freed.
void CleanupAllClasses();
