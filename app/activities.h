#pragma once

// Registers every activity's generator with the generation pipeline, and the answer-key check that
// reads back every worksheet it makes. Safe to call more than once.
void registerAllActivities();
