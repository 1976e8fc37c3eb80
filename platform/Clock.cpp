/*
 * Sends every time query through a replaceable clock pointer. The system clock serves until
 * setClock installs another, and setClock(nullptr) restores it.
 */
#include "Clock.h"

#include <QTime>

namespace platform {

// For example, 01:00:00.500 gives 3600.5.
double Clock::timer() const { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }
QDate Clock::today() const { return QDate::currentDate(); }

namespace {
Clock systemClock;
Clock* current = &systemClock;
}  // namespace

Clock& clock() { return *current; }
void setClock(Clock* c) { current = c ? c : &systemClock; }

}  // namespace platform
