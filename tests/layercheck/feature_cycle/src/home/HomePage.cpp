#include "home/HomePage.h"
#include "word/WordGame.h"
