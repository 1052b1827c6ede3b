#include "functionsactivities.h"

#include "generation.h"
#include "simplifyingfunctions.h"
#include "slopeandintercepts.h"

void registerFunctionsActivities()
{
    Generation::registerGenerator(ActivityType::SimplifyingFunctions, generateSimplifyingFunctions);
    Generation::registerGenerator(ActivityType::SlopeAndIntercepts, generateSlopeAndIntercepts);
}
