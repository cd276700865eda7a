#pragma once
#include "home/HomeApi.h"
