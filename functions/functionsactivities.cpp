#include "functionsactivities.h"

#include "generation.h"

void registerFunctionsActivities() {}
