#pragma once

class Component;

// Brings a component back to its state as added from code: Reset, ResetOnAdd, then AwakeFromLoad (0).
void ResetAndAwakeComponent(Component& component);
