#pragma once

// Seconds since the first call, from the monotonic clock. The first call (from any thread) records the
// start, so it answers a value close to 0; later values never decrease.
double SecondsSinceStartup();
