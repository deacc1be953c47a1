// libFuzzer target for the record reader: any bytes must give a record or a clean error,
// and a level that reads must write and read back to the same values.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/format.h"
#include "formats/record_json.h"

namespace {

template <class T>
void ReadAs(std::span<const std::uint8_t> data) {
  T value;
  if (!triptych::Format::TryFromByteArray(data, value)) return;
  if constexpr (!std::is_same_v<T, triptych::TextureData>) {
    const auto again = triptych::Format::FromByteArray<T>(triptych::Format::ToByteArray(value));
    if (!(again == value)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::span<const std::uint8_t> data(bytes, size);
  ReadAs<triptych::ExportInfo>(data);
  ReadAs<triptych::PaintingInfo>(data);
  ReadAs<triptych::TextureData>(data);
  ReadAs<triptych::CustomInfo>(data);
  ReadAs<triptych::PremiumInfo>(data);
  try {
    const auto json = triptych::records::DumpToJson(data);
    if (json["class"] == "TextureData") return 0;  // read-only kind: pack refuses it
    triptych::records::PackFromJson(json);
  } catch (const triptych::FormatError&) {
  } catch (const triptych::records::JsonRecordError&) {
    std::abort();  // whatever dump prints, pack must take back
  }
  return 0;
}
