#pragma once
// One parameter value of an analytics event, and its text form for services that take text:
// integers in decimal, floating-point numbers in their shortest form, booleans as
// "True"/"False", enumeration values by name, time spans as [d.]hh:mm:ss[.fffffff].

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace triptych {

// An enumeration value as analytics sees it: its member name and its number.
struct MetricEnum {
  std::string name;
  int value = 0;
  friend bool operator==(const MetricEnum&, const MetricEnum&) = default;
};

// A duration, shown as [d.]hh:mm:ss[.fffffff] (100 ns ticks).
struct MetricTimeSpan {
  std::chrono::nanoseconds value{0};
  friend bool operator==(const MetricTimeSpan&, const MetricTimeSpan&) = default;
};

class MetricValue {
 public:
  using Storage = std::variant<std::int64_t, double, bool, std::string, MetricEnum, MetricTimeSpan>;

  MetricValue(int v) : value_(std::int64_t{v}) {}
  MetricValue(long v) : value_(std::int64_t{v}) {}
  MetricValue(long long v) : value_(std::int64_t{v}) {}
  MetricValue(double v) : value_(v) {}
  // A float keeps its own shortest form (0.1f reads "0.1", not its double expansion).
  MetricValue(float v);
  MetricValue(bool v) : value_(v) {}
  MetricValue(const char* v) : value_(std::string(v)) {}
  MetricValue(std::string v) : value_(std::move(v)) {}
  MetricValue(std::string_view v) : value_(std::string(v)) {}
  MetricValue(MetricEnum v) : value_(std::move(v)) {}
  MetricValue(MetricTimeSpan v) : value_(v) {}
  template <class Rep, class Period>
  MetricValue(std::chrono::duration<Rep, Period> d)
      : value_(MetricTimeSpan{std::chrono::duration_cast<std::chrono::nanoseconds>(d)}) {}

  const Storage& storage() const { return value_; }
  std::string ToText() const;
  friend bool operator==(const MetricValue&, const MetricValue&) = default;

 private:
  Storage value_;
};

// Parameters in the order the caller gave them (the order services see).
using MetricParams = std::vector<std::pair<std::string, MetricValue>>;

// Text forms on their own, for the sinks and for tests.
std::string MetricDoubleText(double v);
std::string MetricTimeSpanText(std::chrono::nanoseconds span);

}  // namespace triptych
