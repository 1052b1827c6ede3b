#include "equationsactivities.h"

#include "generation.h"

void registerEquationsActivities() {}
