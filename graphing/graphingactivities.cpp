#include "graphingactivities.h"

#include "generation.h"

void registerGraphingActivities() {}
