#pragma once
#include <cstdarg>
#include <cstdint>

// The process entry of the player: the shell's set-up, the engine runtime, then the application with the
// delegate class "OxlenAppController". The player's main installs the engine's services and calls it.
// OXLEN_FRAMES=N in the environment ends the application after N frames as a termination does; with it,
// OXLEN_SCREENSHOT=<file.png> writes the last presented frame to the file. Answers the application's exit
// status (1 after a failed start stage), which the player's main returns.
int ShellMain(int argc, char** argv);

// The uncaught-exception handler, the version facts, the console hook when standard output is not a
// seekable file, the bridge from the engine to the shell, and the screen manager's factory and rotation.
void InitAppShell();

// The shell's console hook: engine log lines go to the system log; reports the text as handled.
int ShellLog(int32_t level, const char* format, va_list arguments);
// At termination: removes the shell's console hook if it is the installed one (a capture's stays).
void RemoveShellLog();

// Installs HandleUncaughtException as the process's handler, keeping the previous one.
void InstallUncaughtExceptionHandler();
// Logs "Uncaught exception: <name>: <reason>\n<call stack>" for the exception in flight, then calls the
// previous handler.
void HandleUncaughtException();
