#pragma once

// The result dialog as the lesson procedures use it; the choice comes back in
// G.gCorrectChoice (and a retry in G.gTryAgain).
namespace geo {

// Counts the answer (unless a retry is under way), writes the practice counters
// and asks for the next step. problemType is passed by every lesson and unused.
void ShowAnswerResult(bool isCorrect, double problemType);
// After an explanation: only "a different problem" and the two returns are offered.
void ShowOptionsAfterExplanation(double problemType);

}  // namespace geo
