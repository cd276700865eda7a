#include "events/festival/BingoManager.h"
#include "events/festival/BingoReward.h"
