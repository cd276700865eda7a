#include "AdPage.h"
#include "../word/ui/UIProp.h"
#include "../word/WordGameApi.h"
