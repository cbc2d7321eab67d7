#pragma once
// Box and Affine live in engine/core (the frame's view pass uses them); this header keeps the
// widgets' include working and brings in Node, whose transforms they read.
#include "engine/core/Affine.h"
#include "engine/core/Node.h"
