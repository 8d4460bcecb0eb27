#pragma once

// The layer's start and stop: each clears the failures that tests gave the kit's operations.
void StartSubstance();
void StopSubstance();
