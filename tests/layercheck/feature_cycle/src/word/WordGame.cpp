#include "word/WordGame.h"
#include "home/HomePage.h"
