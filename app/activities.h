#pragma once

// Registers every activity's generator with the generation pipeline. Safe to call more than once.
void registerAllActivities();
