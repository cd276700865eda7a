// Marked as a plain record, but hands out the manager.
// layer: plain record
#pragma once

#include "events/festival/BingoManager.h"
