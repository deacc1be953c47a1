// Writes the game's records the way the reference serializer lays them out: records of
// the game's classes in place (the first of a class with its member kinds, later ones by
// the first one's id), arrays and strings as separate objects written after the record
// that refers to them, in the order they were referred to.

#include <bit>
#include <cstring>

#include "formats/record_codec.h"

namespace triptych::records {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Serializes the game's structs into a binary stream held in one growing buffer. Write makes a
// one-use Writer; Stream puts down the header, the library and the root record, then works through
// the pending arrays until none is left. ClassHeader describes a record from the MemberSpec
// tables, and a Members overload writes its values in the same order, because values carry no
// names. Nested records are written at once, while Refer writes a reference to an array, reserves
// its id and queues it. Ids come from one counter, so the order of calls decides them.
struct MemberSpec {
  std::string_view name;
  BinaryType type;
  // ClassHeader reads this for Primitive and PrimitiveArray members; the tables pass {} for Class
  // members, where it is not looked at.
  PrimitiveType primitive = PrimitiveType::None;
  std::string_view className = {};  // Class members
};

// Indexes both kLayouts and layoutIds_, so a new entry must take the same place here as in
// kLayouts.
enum Kind {
  kMapInfo,
  kCardAmount,
  kCardInfo,
  kFullInfo,
  kFinalInfo,
  kExport,
  kCardColor,
  kType,
  kPainting,
  kCustom,
  kPictureCategory,
  kPremium,
  kKindCount
};

constexpr auto P = BinaryType::Primitive;
constexpr auto C = BinaryType::Class;
// Inside Writer the member function I32 hides this constant, which is why PrimitiveType::Int32 is
// spelled out there.
constexpr auto I32 = PrimitiveType::Int32;
constexpr auto BOOL = PrimitiveType::Boolean;

// The entries must keep the order of the calls in the matching Members overload. Swapping height
// and width here alone would exchange the two numbers for a reader that goes by name.
constexpr MemberSpec kMapInfoMembers[] = {
    {"maxRow", P, I32}, {"height", P, I32}, {"width", P, I32}};
constexpr MemberSpec kCardAmountMembers[] = {{"<card>k__BackingField", C, {}, "CardColor"},
                                             {"<amount>k__BackingField", P, I32}};
// cardColor is declared as a class array because its elements are enumeration records, while
// colorNum is packed numbers; WritePending treats the two differently.
constexpr MemberSpec kCardInfoMembers[] = {{"index", P, I32},
                                           {"parentIndex", P, I32},
                                           {"type", C, {}, "Type"},
                                           {"layer", P, I32},
                                           {"count", P, I32},
                                           {"Xpos", P, I32},
                                           {"Ypos", P, I32},
                                           {"cardColor", C, {}, "CardColor[]"},
                                           {"colorNum", BinaryType::PrimitiveArray, I32}};
constexpr MemberSpec kFullInfoMembers[] = {{"cardsType", P, I32},
                                           {"cards", C, {}, "CardInfo[]"},
                                           {"map", C, {}, "MapInfo"},
                                           {"uniqCount", P, I32},
                                           {"cardColors", C, {}, "CardAmount[]"},
                                           {"shuffleProbability", P, I32},
                                           {"lowerProbability", P, I32},
                                           {"step", P, I32}};
constexpr MemberSpec kFinalInfoMembers[] = {{"finalInfo", C, {}, "FullInfo[]"},
                                            {"attempts", P, I32}};
constexpr MemberSpec kExportMembers[] = {{"FinalInfos", C, {}, "FinalInfo[]"},
                                         {"names", BinaryType::StringArray}};
constexpr MemberSpec kEnumMembers[] = {{"value__", P, I32}};
constexpr MemberSpec kPaintingMembers[] = {{"data", BinaryType::PrimitiveArray, I32}};
constexpr MemberSpec kCustomMembers[] = {{"SavedCategory", C, {}, "PictureCategory"},
                                         {"ClassicAmount", P, I32},
                                         {"LandscapesAmount", P, I32},
                                         {"AnimalsAmount", P, I32},
                                         {"InteriorsAmount", P, I32},
                                         {"CheckedClassic", P, BOOL},
                                         {"CheckedLandscapes", P, BOOL},
                                         {"CheckedAnimals", P, BOOL},
                                         {"CheckedInteriors", P, BOOL}};
constexpr MemberSpec kPremiumMembers[] = {{"active", P, BOOL},
                                          {"boughtIndexes", BinaryType::PrimitiveArray, I32},
                                          {"openedSlots", BinaryType::PrimitiveArray, I32},
                                          {"claimedRoulettes", BinaryType::PrimitiveArray, I32},
                                          {"nextPremiumGoldTime", P, PrimitiveType::DateTime}};

struct ClassLayout {
  std::string_view name;
  std::span<const MemberSpec> members;
};

constexpr ClassLayout kLayouts[kKindCount] = {
    {"MapInfo", kMapInfoMembers},       {"CardAmount", kCardAmountMembers},
    {"CardInfo", kCardInfoMembers},     {"FullInfo", kFullInfoMembers},
    {"FinalInfo", kFinalInfoMembers},   {"ExportInfo", kExportMembers},
    {"CardColor", kEnumMembers},        {"Type", kEnumMembers},
    {"PaintingInfo", kPaintingMembers}, {"CustomInfo", kCustomMembers},
    {"PictureCategory", kEnumMembers},  {"PremiumInfo", kPremiumMembers}};

// Arrays waiting to be written, in the order they were referred to.
enum class PendingKind : std::uint8_t {
  FinalInfos,
  FullInfos,
  CardInfos,
  CardAmounts,
  CardColors,
  Ints,
  Strings
};
// array is the address of a vector inside the value being written, with its type erased.
// WritePending casts it back according to kind, so Refer must get a matching pair, and the value
// has to stay alive and unchanged until Stream returns.
struct Pending {
  PendingKind kind;
  const void* array;
  std::int32_t id;
};

class Writer {
 public:
  Writer() { out_.reserve(4096); }

  template <class T>
  std::vector<std::uint8_t> Stream(const T& root, Kind kind) {
    U8(RecordType::SerializedStreamHeader);
    I32(1);   // root id
    I32(-1);  // header id
    // The format version, major 1 and minor 0.
    I32(1);
    I32(0);
    // The root must take the first id, since the header has already named 1 as the root. The
    // library then gets 2 and the count goes on from 3.
    const std::int32_t id = nextId_++;
    library_ = nextId_++;
    U8(RecordType::BinaryLibrary);
    I32(library_);
    Lps(kLibraryName);
    ClassHeader(kind, id);
    Members(root);
    // size() is asked again on each turn, because writing an array of records queues the arrays
    // those records refer to. Going from front to back gives a breadth-first order: FinalInfos and
    // names come before any array inside a FinalInfo.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      const Pending next = pending_[i];  // writing it may grow the list
      WritePending(next);
    }
    U8(RecordType::MessageEnd);
    // Gives the buffer away without a copy, which ends the use of this Writer: the counter, the
    // layout ids and the list are not reset.
    return std::move(out_);
  }

 private:
  // --- bytes -------------------------------------------------------------------------------
  void U8(std::uint8_t b) { out_.push_back(b); }
  void U8(RecordType r) { out_.push_back(static_cast<std::uint8_t>(r)); }
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  void I32(std::int32_t v) { Raw(&v, 4); }
  void U64(std::uint64_t v) { Raw(&v, 8); }
  // The length counts bytes and goes out seven bits at a time, low group first, with the high bit
  // set while more follow. For 300 the bytes are AC 02: 300 | 0x80 cut to a byte is AC, then 300
  // >> 7 is 2. An empty string is a single 0.
  void Lps(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      U8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    U8(static_cast<std::uint8_t>(n));
    Raw(s.data(), s.size());
  }

  // --- records -----------------------------------------------------------------------------

  // The record header of one object of a game class: full layout the first time, then a
  // reference to the first one's layout.
  void ClassHeader(Kind kind, std::int32_t id) {
    // 0 can stand for "not written yet" because ids count from 1 and in-place ones are negative.
    // The stored id may be negative and is repeated with its sign.
    if (layoutIds_[kind] != 0) {
      U8(RecordType::ClassWithId);
      I32(id);
      I32(layoutIds_[kind]);
      return;
    }
    layoutIds_[kind] = id;
    const ClassLayout& l = kLayouts[kind];
    U8(RecordType::ClassWithMembersAndTypes);
    I32(id);
    Lps(l.name);
    I32(static_cast<std::int32_t>(l.members.size()));
    // The format keeps names, kinds and extra type data as three separate lists, so these loops
    // cannot be merged into one.
    for (const MemberSpec& m : l.members) Lps(m.name);
    for (const MemberSpec& m : l.members) U8(static_cast<std::uint8_t>(m.type));
    // A StringArray member has no extra data and matches neither branch.
    for (const MemberSpec& m : l.members) {
      if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) {
        U8(static_cast<std::uint8_t>(m.primitive));
      } else if (m.type == BinaryType::Class) {
        Lps(m.className);
        I32(library_);
      }
    }
    I32(library_);
  }

  // A record written in place inside another one gets the next id, negated.
  std::int32_t InPlaceId() { return -(nextId_++); }

  // An enumeration is a record whose one member is value__, so even these four bytes get a header
  // and use up an id.
  template <class E>
  void Enum(Kind kind, E value) {
    ClassHeader(kind, InPlaceId());
    I32(static_cast<std::int32_t>(value));
  }

  // kind decides the header and T the values, so a caller must pass a pair that names the same
  // struct.
  template <class T>
  void InPlace(Kind kind, const T& value) {
    ClassHeader(kind, InPlaceId());
    Members(value);
  }

  // The id is fixed here, ahead of the array, and WritePending repeats it in the array's header to
  // join the two. For an ExportInfo with names the root has 1, the library 2, FinalInfos 3 and
  // names 4; the first FinalInfo is then -5 and its own array 6.
  void Refer(PendingKind kind, const void* array) {
    const std::int32_t id = nextId_++;
    U8(RecordType::MemberReference);
    I32(id);
    pending_.push_back({kind, array, id});
  }

  void Members(const MapInfo& v) {
    I32(v.maxRow);
    I32(v.height);
    I32(v.width);
  }
  void Members(const CardAmount& v) {
    Enum(kCardColor, v.card);
    I32(v.amount);
  }
  void Members(const CardInfo& v) {
    I32(v.index);
    I32(v.parentIndex);
    Enum(kType, v.type);
    I32(v.layer);
    I32(v.count);
    I32(v.Xpos);
    I32(v.Ypos);
    Refer(PendingKind::CardColors, &v.cardColor);
    Refer(PendingKind::Ints, &v.colorNum);
  }
  void Members(const FullInfo& v) {
    I32(v.cardsType);
    Refer(PendingKind::CardInfos, &v.cards);
    // The map stands whole between the two references, while the contents of cards and cardColors
    // follow after the record that is being written.
    InPlace(kMapInfo, v.map);
    I32(v.uniqCount);
    Refer(PendingKind::CardAmounts, &v.cardColors);
    I32(v.shuffleProbability);
    I32(v.lowerProbability);
    I32(v.step);
  }
  void Members(const FinalInfo& v) {
    Refer(PendingKind::FullInfos, &v.finalInfo);
    I32(v.attempts);
  }
  void Members(const ExportInfo& v) {
    Refer(PendingKind::FinalInfos, &v.FinalInfos);
    // The null record takes no id and queues nothing, and the reader turns it back into names
    // without a value. An empty list is still queued and written with length 0.
    if (v.names) {
      Refer(PendingKind::Strings, &*v.names);
    } else {
      U8(RecordType::ObjectNull);
    }
  }
  void Members(const PaintingInfo& v) { Refer(PendingKind::Ints, &v.data); }
  void Members(const CustomInfo& v) {
    Enum(kPictureCategory, v.SavedCategory);
    I32(v.ClassicAmount);
    I32(v.LandscapesAmount);
    I32(v.AnimalsAmount);
    I32(v.InteriorsAmount);
    // Booleans take one byte in the stream, so they go through U8 and not I32.
    U8(v.CheckedClassic ? 1 : 0);
    U8(v.CheckedLandscapes ? 1 : 0);
    U8(v.CheckedAnimals ? 1 : 0);
    U8(v.CheckedInteriors ? 1 : 0);
  }
  void Members(const PremiumInfo& v) {
    U8(v.active ? 1 : 0);
    Refer(PendingKind::Ints, &v.boughtIndexes);
    Refer(PendingKind::Ints, &v.openedSlots);
    Refer(PendingKind::Ints, &v.claimedRoulettes);
    // Packs ticks and kind into one word, the counterpart of FromBinary in the reader.
    U64(v.nextPremiumGoldTime.ToBinary());
  }

  // --- arrays ------------------------------------------------------------------------------

  void ArrayHeader(std::int32_t id, std::size_t length, Kind element) {
    U8(RecordType::BinaryArray);
    I32(id);
    U8(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
    // The rank, followed by one length; an array of type Single has no lower bounds to write.
    I32(1);
    I32(static_cast<std::int32_t>(length));
    // Names the element class without describing it. The description comes with the first record
    // of that class, so an empty array adds none.
    U8(static_cast<std::uint8_t>(BinaryType::Class));
    Lps(kLayouts[element].name);
    I32(library_);
  }

  template <class T>
  void RecordArray(std::int32_t id, const void* array, Kind element) {
    const auto& items = *static_cast<const std::vector<T>*>(array);
    ArrayHeader(id, items.size(), element);
    for (const T& item : items) InPlace(element, item);
  }

  void WritePending(const Pending& p) {
    switch (p.kind) {
      case PendingKind::FinalInfos:
        return RecordArray<FinalInfo>(p.id, p.array, kFinalInfo);
      case PendingKind::FullInfos:
        return RecordArray<FullInfo>(p.id, p.array, kFullInfo);
      case PendingKind::CardInfos:
        return RecordArray<CardInfo>(p.id, p.array, kCardInfo);
      case PendingKind::CardAmounts:
        return RecordArray<CardAmount>(p.id, p.array, kCardAmount);
      // The elements are enumeration values, for which there is no Members overload, so the loop
      // calls Enum where RecordArray would call InPlace.
      case PendingKind::CardColors: {
        const auto& colors = *static_cast<const std::vector<CardColor>*>(p.array);
        ArrayHeader(p.id, colors.size(), kCardColor);
        for (CardColor c : colors) Enum(kCardColor, c);
        return;
      }
      case PendingKind::Ints: {
        const auto& ints = *static_cast<const std::vector<std::int32_t>*>(p.array);
        U8(RecordType::ArraySinglePrimitive);
        I32(p.id);
        I32(static_cast<std::int32_t>(ints.size()));
        U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
        // The numbers go out as one block without headers or ids: ten of them take 40 bytes.
        Raw(ints.data(), ints.size() * sizeof(std::int32_t));
        return;
      }
      case PendingKind::Strings: {
        const auto& strings = *static_cast<const std::vector<std::string>*>(p.array);
        U8(RecordType::ArraySingleString);
        I32(p.id);
        I32(static_cast<std::int32_t>(strings.size()));
        for (const std::string& s : strings) {
          U8(RecordType::BinaryObjectString);
          // Strings get their ids when they are written, not when their array was queued, so these
          // follow the ids handed out by the arrays written before.
          I32(nextId_++);
          Lps(s);
        }
        return;
      }
    }
  }

  std::vector<std::uint8_t> out_;
  std::int32_t nextId_ = 1;
  std::int32_t library_ = 0;
  std::int32_t layoutIds_[kKindCount] = {};
  std::vector<Pending> pending_;
};

// The format is little-endian, and I32, U64 and the packed arrays pass through Raw without any
// swapping.
static_assert(std::endian::native == std::endian::little,
              "values are written as they lie in memory");

}  // namespace

// A new Writer per call starts the ids at 1 again and describes the classes anew, so a stream does
// not depend on those written before it.
std::vector<std::uint8_t> Write(const ExportInfo& value) { return Writer().Stream(value, kExport); }
std::vector<std::uint8_t> Write(const PaintingInfo& value) {
  return Writer().Stream(value, kPainting);
}
std::vector<std::uint8_t> Write(const CustomInfo& value) { return Writer().Stream(value, kCustom); }
std::vector<std::uint8_t> Write(const PremiumInfo& value) {
  return Writer().Stream(value, kPremium);
}

}  // namespace triptych::records
