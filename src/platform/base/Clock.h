// The program's steady clock. Safe on any thread.
#pragma once

#include <cstdint>

/// Milliseconds since a moment long ago. Never goes back.
int64_t TickCount();

/// Moves TickCount ahead, so that a test need not wait.
void AdvanceClock(int64_t milliseconds);
