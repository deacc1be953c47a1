// Text forms of analytics parameter values.

#include "services/metric_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace triptych {

// Turns each kind of analytics value into text. ToText visits the stored variant and picks one
// form per alternative, passing doubles to MetricDoubleText and time spans to MetricTimeSpanText.
// Nothing here keeps state between calls. NaN and the infinities are handled before to_chars,
// which would spell them differently.
std::string MetricDoubleText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string MetricTimeSpanText(std::chrono::nanoseconds span) {
  using namespace std::chrono;
  const bool negative = span.count() < 0;
  // 100 ns ticks, the resolution the text form carries.
  long long ticks = span.count() / 100;
  // Negation comes after the division by 100, so even the smallest 64-bit count cannot overflow.
  // From here the arithmetic is on a magnitude, and the sign returns as a prefix.
  if (negative) ticks = -ticks;
  const long long perSecond = 10'000'000;
  const long long fraction = ticks % perSecond;
  long long seconds = ticks / perSecond;
  // For example, 90061 seconds give 1 day and 3661 seconds left, which reads "1.01:01:01".
  const long long days = seconds / 86400;
  seconds %= 86400;
  char buffer[64];
  int n = 0;
  if (days > 0) {
    n = std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "",
                      days, seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else {
    n = std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld", negative ? "-" : "",
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
  }
  std::string text(buffer, static_cast<std::size_t>(n));
  if (fraction != 0) {
    std::snprintf(buffer, sizeof buffer, ".%07lld", fraction);
    text += buffer;
  }
  return text;
}

// Goes through text: 0.1f widened directly is 0.100000001..., but its shortest form "0.1" parses
// back as the double 0.1.
MetricValue::MetricValue(float v) : value_(double{v}) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  double shortest = 0;
  if (std::from_chars(buffer, result.ptr, shortest).ec == std::errc()) value_ = shortest;
}

std::string MetricValue::ToText() const {
  struct Visitor {
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return MetricDoubleText(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const MetricEnum& v) const { return v.name; }
    std::string operator()(const MetricTimeSpan& v) const { return MetricTimeSpanText(v.value); }
  };
  return std::visit(Visitor{}, value_);
}

}  // namespace triptych
