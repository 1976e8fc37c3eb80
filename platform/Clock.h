#pragma once
#include <QDate>
#include <memory>

namespace platform {

// The system clock, injectable so that tests can cross midnight at will.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double timer() const;  // seconds since midnight, with fractions
    virtual QDate today() const;
};

// A clock that tests set by hand.
class FixedClock final : public Clock {
public:
    FixedClock(QDate date, double seconds) : date_(date), seconds_(seconds) {}
    double timer() const override { return seconds_; }
    QDate today() const override { return date_; }
    void set(QDate date, double seconds) { date_ = date; seconds_ = seconds; }
    void advance(double seconds) { seconds_ += seconds; }

private:
    QDate date_;
    double seconds_;
};

Clock& clock();
// nullptr restores the system clock. The caller keeps ownership.
void setClock(Clock* clock);

}  // namespace platform
