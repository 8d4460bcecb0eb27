#pragma once

class Behaviour;

// The drawing of a camera's GUI layer after the camera rendered, installed with
// ServiceSlot<GUILayerRenderer> by the immediate-mode GUI (which lies above rendering and owns the layer's
// class) at its start; null without it, and the camera then draws no GUI layer. The layer is the enabled
// component of class 92 on the camera's game object.
using GUILayerRenderer = void(Behaviour& layer);
