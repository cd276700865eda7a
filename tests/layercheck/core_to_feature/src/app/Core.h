#pragma once
#include "shop/Shop.h"
