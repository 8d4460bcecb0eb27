#pragma once

// The player's shut-down. PlayerCleanup pauses the player and asks it to quit; when a script cancelled the
// quit (not forced) it resumes and answers false, leaving every object in place. Otherwise the quit
// callbacks run, the preferences are written, the engine is cleaned up and the script runtime stopped.
bool PlayerCleanup(bool forceQuit);

// The quit notification: raises the input manager's quit flag and sends "OnApplicationQuit" to every active
// game object. False when not forced and a script cleared the flag; otherwise the audio module and the
// network managers shut down, the cursor is released, and true. True at once without player settings.
bool PlayerQuit(bool forceQuit);
