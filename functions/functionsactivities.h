#pragma once

// Registers the generators of this folder's activities with the generation pipeline.
void registerFunctionsActivities();
