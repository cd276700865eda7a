// Reaches the bingo's managers through a header that is named as an interface.
#pragma once

#include "events/festival/BingoCell.h"
#include "events/festival/BingoManager.h"
#include "events/festival/FestivalApi.h"
