#pragma once

// The player loop's step for the shell's deferred script events: for each of the five flags that is raised
// (displays changed, banner clicked, loaded, failed to load, interstitial loaded), in that order, clears it
// and invokes the static script method the script manager cached for it when it woke
// ("Display.FireDisplaysUpdated", "ADBannerView.FireBannerWasClicked", ...) with no target and no arguments.
// An exception is logged, not rethrown; without a running script runtime, a script manager or the method, the
// flag is still cleared.
void InvokeDeferredShellScriptMethods();
