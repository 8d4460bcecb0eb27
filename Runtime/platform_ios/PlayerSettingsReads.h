#pragma once

// The player settings field the platform's sensors read, answering its default while no player is installed.
float GetAccelerometerFrequency();
