#pragma once

class GameObject;

// The native side of a script's `new GameObject(name)`: a game object with only a Transform, named
// "New Game Object" when no name is given.
GameObject& CreateGameObjectForScripting(const char* name);
