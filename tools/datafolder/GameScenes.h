#pragma once

struct DataFolderContent;

// The game's scenes of the data folder, in world units around the origin, each behaviour awake as its object
// becomes active with its fields set:
// - the boot scene "Boot" (scene 0): the camera stand-in "Boot Camera" at (0, 0, -10); "Scene Controller"
// with
//   the scene controller (its main camera the stand-in, its fixed-layout object, debug overlay and resume
//   prompt children of its own, the loader prefab); "App" with the app life cycle (its remote-state
//   indicator a child); the switcher "Boot Switcher" over the panels "MainPanel" and "OptionsPanel"; and
//   "Restarter" with the level restarter;
// - "Menu": the switcher "Menu Switcher" over its own "MainPanel" and "OptionsPanel";
// - "Hub": the hub's root object "HubRoot";
// - "Camp", an ordinary level: its root object "LevelRoot";
// - "Run", the run scene: "Sounds" with the sound player (its sources the Transforms of its children "Music",
//   "Effects" and "Interface"); "Run" with the run controller (route entries "Oxford", "Ford" and "Hill
//   Fort", ids 0 to 2; the message and choice popup prefabs below its inactive child "Popups"; the start
//   switchers "Run Switcher A" and "Run Switcher B"; its strips A and B "Ground Strip" and "Horizon Strip",
//   terrain strips over the tile prefabs "Ground Tile" and "Horizon Tile" below the inactive "Terrain
//   Tiles", state sprites with one animation per terrain code, each a cell of the kit's sheet) and "Run
//   Events" with the event generator holding records of every family.
// Each panel is a kit panel that deactivates its object when dismissed, the switchers' default panel
// "MainPanel". The prefabs "Loader" (the scene loader) and "Strip" (its strip, a simple sprite) lie below the
// controller's inactive child "Prefabs", so that only their clones run. Needs the script runtime with the
// kit's and the game's images and an awake script manager that lists them; false, with a report, when a
// behaviour cannot be made.
bool AddGameScenes(DataFolderContent& content);
