#pragma once
#include "Platform/GameKit/GKError.h"
#include "Platform/GameKit/GKImage.h"

#include <functional>
#include <memory>
#include <string>

// Loads a PNG image from a path of the service and hands it, or the error without an image, to the handler
// on the GameKit queue.
void LoadServiceImage(const std::string& path,
                      std::function<void(std::shared_ptr<GKImage>, GKErrorPtr)> handler);
