/*
 * Holds the one program-wide state; a reset assigns a fresh default value.
 */
#include "ProgramState.h"

namespace geo {

ProgramState G;

void resetProgramState() { G = ProgramState{}; }

}  // namespace geo
