// Format: the typed entry points over the stream parser, the record mapping and the writer.

#include "formats/format.h"

#include "formats/record_codec.h"

namespace triptych {
namespace {

// One scratch document per thread: its storage is reused from file to file, and given
// back when a big stream made it large.
nrbf::Document& Scratch() {
  thread_local nrbf::Document doc;
  return doc;
}

void Trim(nrbf::Document& doc) {
  // Capacity is measured, not size, because clearing a vector keeps its memory. At 16 bytes per
  // Value, room for 65,536 values alone makes up the 1 MiB that may be kept.
  constexpr std::size_t kKeep = 1u << 20;
  if (doc.values.capacity() * sizeof(nrbf::Value) + doc.objects.capacity() * sizeof(nrbf::Object) >
      kKeep) {
    doc = nrbf::Document{};
  }
  // The document outlives this call while the caller's bytes may not, so the view of them is
  // dropped.
  doc.data = {};
}

template <class T>
T Decode(std::span<const std::uint8_t> data) {
  nrbf::Document& doc = Scratch();
  // The destructor trims the document on a normal return and also when parsing or mapping throws.
  struct Release {
    nrbf::Document& doc;
    ~Release() { Trim(doc); }
  } release{doc};
  records::ParseOrThrow(data, doc);
  T out{};
  records::Read(doc, out);
  return out;
}

}  // namespace

template <class T>
T Format::FromByteArray(const std::vector<std::uint8_t>* data) {
  if (data == nullptr) return T{};
  return Decode<T>(*data);
}

template <class T>
T Format::FromByteArray(std::span<const std::uint8_t> data) {
  return Decode<T>(data);
}

template <class T>
bool Format::TryFromByteArray(std::span<const std::uint8_t> data, T& out, std::string* error) {
  try {
    // The assignment comes after the decode has succeeded, so a bad stream leaves out as it was.
    out = Decode<T>(data);
    return true;
  } catch (const FormatError& e) {
    if (error != nullptr) *error = e.what();
    return false;
  }
}

template <class T>
std::vector<std::uint8_t> Format::ToByteArray(const T& value) {
  return records::Write(value);
}

bool Format::ReadPaintingProgress(std::span<const std::uint8_t> data, PaintingInfo& out,
                                  std::string* error) {
  // A failed first attempt has already filled *error, and a successful second one does not clear
  // it, so callers must go by the return value.
  if (TryFromByteArray(data, out, error)) return true;
  TextureData old;
  if (!TryFromByteArray(data, old, nullptr)) return false;  // keep the first message
  // Other members of out keep what the caller had in them.
  out.data = std::move(old.indexes);
  return true;
}

// The template bodies live in this source file, so each record type must be instantiated here to
// link from elsewhere. TextureData gets the reads but no ToByteArray.
#define TRIPTYCH_FORMAT_READS(T)                                         \
  template T Format::FromByteArray<T>(const std::vector<std::uint8_t>*); \
  template T Format::FromByteArray<T>(std::span<const std::uint8_t>);    \
  template bool Format::TryFromByteArray<T>(std::span<const std::uint8_t>, T&, std::string*);

TRIPTYCH_FORMAT_READS(ExportInfo)
TRIPTYCH_FORMAT_READS(PaintingInfo)
TRIPTYCH_FORMAT_READS(TextureData)
TRIPTYCH_FORMAT_READS(CustomInfo)
TRIPTYCH_FORMAT_READS(PremiumInfo)

template std::vector<std::uint8_t> Format::ToByteArray<ExportInfo>(const ExportInfo&);
template std::vector<std::uint8_t> Format::ToByteArray<PaintingInfo>(const PaintingInfo&);
template std::vector<std::uint8_t> Format::ToByteArray<CustomInfo>(const CustomInfo&);
template std::vector<std::uint8_t> Format::ToByteArray<PremiumInfo>(const PremiumInfo&);

#undef TRIPTYCH_FORMAT_READS

}  // namespace triptych
