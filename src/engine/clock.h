// The local date and time, taken through an interface so that tests can fix it.
#pragma once

namespace korvel {

struct LocalTime {
  int year = 0, month = 0, day = 0;     // month 1..12
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
};

// The platform clock.
class SystemClock final : public Clock {
 public:
  LocalTime now() const override;
};

// A clock that always shows the same time.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(LocalTime time) : time_(time) {}
  LocalTime now() const override { return time_; }

 private:
  LocalTime time_;
};

}  // namespace korvel
