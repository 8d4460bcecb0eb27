/*
 * Supplies the transfer definition of CurveTargetProbe through the project's macro.
 */
#include "LegacyCurveTestFixture.h"

OXLEN_DEFINE_TRANSFER(CurveTargetProbe)
