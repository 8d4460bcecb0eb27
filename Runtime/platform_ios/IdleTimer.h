#pragma once
#include <cstdint>

// The shared application's idle timer (true while the device may sleep); without an application it reads
// as enabled and cannot be changed.
bool IsIdleTimerEnabled();
void SetIdleTimerEnabled(bool enabled);

// The screen manager's sleep timeout: 15 seconds while the idle timer is enabled, -1 (never) while it is
// disabled. -1 disables the idle timer; any other value enables it.
int32_t IPhoneGetSleepTimeout();
void IPhoneSetSleepTimeout(int32_t timeout);
