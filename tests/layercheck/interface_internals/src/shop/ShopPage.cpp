#include "events/festival/BingoInternalsApi.h"
