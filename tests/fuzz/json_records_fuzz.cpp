// libFuzzer target for the JSON records (level versions, the bot's statistics, the
// dialogues): any text gives a record or a clean error, and a record that reads writes
// back to text that reads as the same record.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/json_records.h"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
  T value;
  if (!triptych::ParseJsonRecord(text, value)) return;
  T again;
  if (!triptych::ParseJsonRecord(triptych::ToJsonText(value), again) || !(again == value))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  RoundTrip<triptych::Version>(text);
  RoundTrip<triptych::Statistic>(text);
  RoundTrip<triptych::DialoguesData>(text);
  return 0;
}
