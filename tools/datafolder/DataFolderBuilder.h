#pragma once
#include <string>

// Writes the bundle's "Data" folder into the given folder (made when missing): "mainData" with one manager of
// every registered global manager class (the build settings name one scene, the engine version and the
// graphics APIs [OpenGL ES 3, OpenGL ES 2]; the others keep their Reset values) followed by scene 0, a
// "Main Camera" game object tagged "MainCamera" and a "Game" game object, each with its Transform; and
// "sharedassets0.assets", the scene's shared assets, empty. The files are written for the engine version
// "5.2.1p3", target platform 9, with type trees. The same engine classes give the same bytes on every run.
// Needs the engine's classes and the persistent manager, through which the files are written. False, with a
// report, when there is no persistent manager or a file cannot be written.
bool BuildDataFolder(const std::string& dataFolder);
