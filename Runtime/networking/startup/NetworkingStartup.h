#pragma once

// The networking library's part of the engine start: starts the networking kit (ENet) beneath every peer; a
// kit that cannot start is reported, and peers then fail to start.
void StartNetworking();

// The reverse: stops the kit.
void StopNetworking();
