#include "Platform/Substance/startup/SubstanceStartup.h"

#include "Platform/Substance/SubstanceKitFailures.h"

void StartSubstance()
{
    SubstanceKit::ClearFailures();
}

void StopSubstance()
{
    SubstanceKit::ClearFailures();
}
