#pragma once

// Installs the input intake's way into the player (ServiceSlot<PlayerInputService>): key states, joystick
// readings, key names, the mouse fields and the simulate-mouse switch of the input manager in its manager
// slot, and the GUI event queue; the window system's key presses (the UIKit layer's key forwarding) become
// key states by their engine names. While no input manager exists it sets nothing and reads zeros.
void InstallPlayerInputBridge();
void UninstallPlayerInputBridge();
