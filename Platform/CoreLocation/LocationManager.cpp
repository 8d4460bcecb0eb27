/*
 * Answers false for location services, so no fix is ever on offer.
 */
#include "Platform/CoreLocation/LocationManager.h"

bool CLLocationManager::LocationServicesEnabled()
{
    return false;
}
