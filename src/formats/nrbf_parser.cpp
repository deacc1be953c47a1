// Builds the generic object model from a binary record stream. Every count and length is
// checked against the bytes that remain and against the limits before anything is
// allocated for it; every fault ends the parse with a message and the byte offset.

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "formats/nrbf_document.h"

namespace triptych::nrbf {
namespace {

// Carries a fault out of any depth of nested reads up to Parse, which turns it into a false return
// and a ParseError.
struct Failure {
  std::string message;
  std::size_t offset;
};

// Marks an empty slot. Since 0 is taken, tables hold the index plus one: object 0 is stored as 1.
constexpr std::uint32_t kNoIndex = 0;

// Object id -> object index + 1. Writers number objects densely, so small ids live in two
// plain arrays; anything else goes to a hash map (only hostile streams need it).
class IdIndex {
 public:
  // The two tables are the caller's, kept from stream to stream; they are cleared here.
  IdIndex(std::size_t denseLimit, std::vector<std::uint32_t>& positive,
          std::vector<std::uint32_t>& negative)
      : denseLimit_(denseLimit), positive_(positive), negative_(negative) {
    // Clearing keeps the table's length, so a later stream can use the slots without growing it
    // again.
    std::fill(positive_.begin(), positive_.end(), kNoIndex);
    std::fill(negative_.begin(), negative_.end(), kNoIndex);
  }

  // False means the id is already taken; the earlier entry stays.
  bool Insert(std::int32_t id, std::uint32_t index) {
    std::uint32_t* slot = Slot(id, true);
    if (slot == nullptr) return overflow_.emplace(id, index + 1).second;
    if (*slot != kNoIndex) return false;
    *slot = index + 1;
    return true;
  }

  // Object index, or -1 when no object has this id.
  std::int64_t Find(std::int32_t id) {
    // A null slot means the id lies outside the dense range and belongs to the hash map. An id
    // inside the range but past the table's end gets none_, which reads as not found.
    if (std::uint32_t* slot = Slot(id, false)) {
      return *slot == kNoIndex ? -1 : static_cast<std::int64_t>(*slot) - 1;
    }
    const auto it = overflow_.find(id);
    return it == overflow_.end() ? -1 : static_cast<std::int64_t>(it->second) - 1;
  }

 private:
  std::uint32_t* Slot(std::int32_t id, bool grow) {
    const bool negative = id < 0;
    // The id is widened before it is negated, because the smallest 32-bit value has no positive
    // counterpart: -2147483648 becomes key 2147483648.
    const std::uint64_t key = negative ? -static_cast<std::int64_t>(id) : id;
    if (key >= denseLimit_) return nullptr;
    auto& table = negative ? negative_ : positive_;
    if (key >= table.size()) {
      if (!grow || key >= denseLimit_) return &none_;
      // Grows to fit the key, or to double plus 64 if that is more, but not past the dense limit.
      // From an empty table, id 5 gives 64 slots and id 64 then gives 192. Growth moves the table,
      // so a slot pointer must be used before the next insert.
      table.resize(std::min<std::uint64_t>(denseLimit_,
                                           std::max<std::uint64_t>(key + 1, table.size() * 2 + 64)),
                   kNoIndex);
    }
    return &table[key];
  }

  std::size_t denseLimit_;
  std::vector<std::uint32_t>& positive_;
  std::vector<std::uint32_t>& negative_;
  std::unordered_map<std::int32_t, std::uint32_t> overflow_;
  std::uint32_t none_ = kNoIndex;
};

// Makes one forward pass with pos_ as the cursor; an instance serves a single Run. Nested data
// recurses from ReadObject through ReadClass or ReadArray to ReadRecordValue and back to
// ReadObject. Objects are named by index, not by pointer, because the document's vectors can move
// whenever a nested record is read.
class Parser {
 public:
  // The dense id limit follows the stream size, so the tables cannot outgrow what the bytes
  // justify: for 100 bytes, ids from -100 to 100 use the tables and id 101 goes to the hash map.
  // The document and the limits are held by reference and must outlive the parser.
  Parser(std::span<const std::uint8_t> data, Document& doc, const Limits& limits)
      : p_(data.data()),
        size_(data.size()),
        doc_(doc),
        limits_(limits),
        ids_(std::min<std::size_t>(data.size() + 1, 1u << 22), doc.idTables[0], doc.idTables[1]) {}

  void Run() {
    // Byte positions are stored in 32-bit fields further on, so maxBytes has to stay below 4 GiB.
    if (size_ > limits_.maxBytes) {
      Fail("the stream is " + std::to_string(size_) + " bytes, more than the limit of " +
               std::to_string(limits_.maxBytes),
           0);
    }
    ReadHeader();
    // The end record is the one normal way out. A stream that lacks it runs out of bytes and fails
    // in U8.
    for (;;) {
      const std::size_t at = pos_;
      const std::uint8_t record = U8();
      switch (static_cast<RecordType>(record)) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          break;
        case RecordType::MessageEnd:
          Finish();
          return;
        default:
          if (!StartsObject(static_cast<RecordType>(record)))
            Fail(Describe(record) + " where an object or the end record belongs", at);
          // The returned index is not needed here: Finish finds the root by its id.
          ReadObject(static_cast<RecordType>(record), at, 0);
      }
    }
  }

 private:
  // Does not return, so callers carry on below a failed check without a return of their own.
  // Building the message out of line keeps the inlined reads short.
  [[noreturn, gnu::cold, gnu::noinline]] static void Fail(std::string message, std::size_t at) {
    throw Failure{std::move(message), at};
  }

  // The records that open an object: a class, a string or an array.
  static bool StartsObject(RecordType record) {
    switch (record) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  static std::string Describe(std::uint8_t record) {
    const std::string_view name = RecordTypeName(record);
    if (name.empty()) return "unknown record kind " + std::to_string(record);
    return "a " + std::string(name) + " record";
  }

  // Relies on pos_ never passing size_, which keeps the subtraction from wrapping; comparing pos_
  // + n with size_ could overflow for a large n.
  [[gnu::always_inline]] void Need(std::size_t n) {
    if (size_ - pos_ < n) [[unlikely]] {
      Fail("the stream ends early: " + std::to_string(n) + " more bytes needed, " +
               std::to_string(size_ - pos_) + " left",
           pos_);
    }
  }
  std::size_t Remaining() const { return size_ - pos_; }

  [[gnu::always_inline]] std::uint8_t U8() {
    Need(1);
    return p_[pos_++];
  }
  [[gnu::always_inline]] std::int32_t I32() {
    Need(4);
    std::int32_t v;
    // Stream integers have no alignment, hence the copy. The bytes are taken in the host's order,
    // so this expects a little-endian machine like the format itself.
    std::memcpy(&v, p_ + pos_, 4);
    pos_ += 4;
    return v;
  }
  // Refusing negative counts here lets callers cast the result to unsigned types without it
  // turning into a huge number.
  std::int32_t Count(const char* what) {
    const std::size_t at = pos_;
    const std::int32_t n = I32();
    if (n < 0) Fail(std::string(what) + " is negative (" + std::to_string(n) + ")", at);
    return n;
  }

  // Reads text with a length prefix of seven bits per byte, lowest bits first, where a set top bit
  // means another byte follows. The bytes AC 02 give 44 + (2 << 7) = 300. The result points into
  // the stream, nothing is copied.
  std::string_view Lps() {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift == 35) Fail("a string length takes more than five bytes", at);
      const std::uint8_t b = U8();
      // The fifth byte can add just bits 28 to 30, so 7 is its largest value. A set continuation
      // bit is refused here too.
      if (shift == 28 && b > 0x07) Fail("a string length is larger than 2^31 - 1", at);
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (length > Remaining()) {
      Fail("a string of " + std::to_string(length) + " bytes, only " + std::to_string(Remaining()) +
               " left",
           at);
    }
    std::string_view s(reinterpret_cast<const char*>(p_ + pos_), length);
    pos_ += length;
    return s;
  }

  void ReadHeader() {
    const std::uint8_t first = U8();
    if (first != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail("not a binary record stream: it starts with " + Describe(first) +
               " instead of the stream header",
           0);
    }
    // Kept until Finish, since the root object may come anywhere in the stream.
    rootId_ = I32();
    I32();  // header id: not used by readers
    const std::size_t at = pos_;
    const std::int32_t major = I32();
    const std::int32_t minor = I32();
    if (major != 1 || minor != 0) {
      Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor), at);
    }
  }

  void ReadLibrary() {
    I32();  // library id
    Lps();  // the library name is not checked: any writer's name is fine
  }

  // Each level of nesting uses native stack through recursion, so the depth must be bounded.
  // Top-level records are at depth 0, and depth maxDepth itself is still accepted.
  void CheckDepth(int depth, std::size_t at) {
    if (depth > limits_.maxDepth) {
      Fail("records nest deeper than " + std::to_string(limits_.maxDepth) + " levels", at);
    }
  }

  // Adds the object before its contents are read, so it gets a lower index than anything nested in
  // it, and nested records can already find it by id. Id 0 means no id: such objects are not
  // entered in the index, may occur many times and cannot be referred to.
  std::uint32_t NewObject(ObjectKind kind, std::int32_t id, std::size_t at) {
    if (doc_.objects.size() >= limits_.maxObjects) {
      Fail("more than " + std::to_string(limits_.maxObjects) + " objects", at);
    }
    const auto index = static_cast<std::uint32_t>(doc_.objects.size());
    if (id != 0 && !ids_.Insert(id, index)) {
      Fail("object id " + std::to_string(id) + " is used twice", at);
    }
    Object o;
    o.kind = kind;
    o.id = id;
    o.offset = static_cast<std::uint32_t>(at);
    doc_.objects.push_back(o);
    return index;
  }

  // Room for n more values (or member descriptions), within the limit. The value array
  // grows in large steps and is cut to the used length at the end, so handing out room is
  // a compare and an add.
  std::uint32_t ReserveValues(std::uint64_t n, std::size_t at) {
    // Testing n by itself first keeps the sum after it from wrapping. Member descriptions and
    // values draw on the same budget.
    if (n > limits_.maxValues || used_ + doc_.members.size() + n > limits_.maxValues) [[unlikely]] {
      Fail("a record with " + std::to_string(n) +
               " members or elements is more than the limit of " +
               std::to_string(limits_.maxValues) + " values per stream allows",
           at);
    }
    const auto first = static_cast<std::uint32_t>(used_);
    // The new size is at least double plus 256: with 16 slots of which 10 are used, asking for 10
    // more gives 288. The cap at maxValues still leaves enough room, as the check above has
    // passed.
    if (used_ + n > doc_.values.size()) {
      doc_.values.resize(std::min<std::size_t>(
          limits_.maxValues, std::max<std::size_t>(used_ + n, 2 * doc_.values.size() + 256)));
    }
    // The slots handed out may still hold values of an earlier stream, so the caller has to write
    // each one of them.
    used_ += n;
    return first;
  }

  std::uint32_t ReadObject(RecordType record, std::size_t at, int depth) {
    CheckDepth(depth, at);
    switch (record) {
      case RecordType::BinaryObjectString:
        return ReadString(at);
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return ReadArray(record, at, depth);
      // Whatever passes StartsObject and is not a string or an array ends up here, so a kind added
      // there may need its own case in this switch.
      default:
        return ReadClass(record, at, depth);
    }
  }

  std::uint32_t ReadString(std::size_t at) {
    const std::int32_t id = I32();
    const std::string_view text = Lps();
    const std::uint32_t index = NewObject(ObjectKind::String, id, at);
    // The text is kept as an offset from the start of the stream, which Document::Text adds to its
    // data pointer again.
    doc_.objects[index].first =
        static_cast<std::uint32_t>(text.data() - reinterpret_cast<const char*>(p_));
    doc_.objects[index].count = static_cast<std::uint32_t>(text.size());
    return index;
  }

  // Checks the byte before the cast, so that later switches, above all the eight-byte default in
  // LoadRaw, do not meet an undefined kind. The callers in this parser pass false, which refuses
  // 17 and 18 as well.
  PrimitiveType ReadPrimitiveType(bool allowStringAndNull) {
    const std::size_t at = pos_;
    const std::uint8_t t = U8();
    const bool known = (t >= 1 && t <= 18 && t != 4);
    if (!known || (!allowStringAndNull && t >= 17)) {
      Fail("primitive kind " + std::to_string(t) + " is not valid here", at);
    }
    return static_cast<PrimitiveType>(t);
  }

  BinaryType ReadBinaryType() {
    const std::size_t at = pos_;
    const std::uint8_t t = U8();
    if (t > 7) Fail("member kind " + std::to_string(t) + " is not defined", at);
    return static_cast<BinaryType>(t);
  }

  // Reads the extra bytes that follow for some member kinds. The other kinds have none, and
  // reading any for them would shift the rest of the stream.
  void ReadAdditionalInfo(MemberInfo& m) {
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        m.primitive = ReadPrimitiveType(false);
        break;
      case BinaryType::SystemClass:
        m.className = Lps();
        break;
      case BinaryType::Class:
        m.className = Lps();
        I32();  // library id
        break;
      default:
        break;
    }
  }

  // Reads a class description and stores it as a new layout, returning its index. The object's own
  // id comes first in the record, so it is handed back through id.
  std::uint32_t ReadLayout(RecordType record, std::size_t at, std::int32_t& id) {
    id = I32();
    Layout layout;
    layout.name = Lps();
    const std::size_t countAt = pos_;
    const std::int32_t count = Count("the member count");
    // Each member name takes at least its one length byte, so a count above the remaining bytes
    // cannot be genuine. This is checked before the member array is resized.
    if (static_cast<std::size_t>(count) > Remaining()) {
      Fail("a class with " + std::to_string(count) + " members, only " +
               std::to_string(Remaining()) + " bytes left",
           countAt);
    }
    if (doc_.members.size() + used_ + count > limits_.maxValues) {
      Fail("too many members in the stream", countAt);
    }
    layout.firstMember = static_cast<std::uint32_t>(doc_.members.size());
    layout.memberCount = static_cast<std::uint32_t>(count);
    layout.system = record == RecordType::SystemClassWithMembers ||
                    record == RecordType::SystemClassWithMembersAndTypes;
    layout.hasTypes = record == RecordType::ClassWithMembersAndTypes ||
                      record == RecordType::SystemClassWithMembersAndTypes;
    doc_.members.resize(layout.firstMember + count);
    MemberInfo* members = doc_.members.data() + layout.firstMember;
    // The stream stores the description by column: first the names, then the kinds, then the extra
    // information. Merging these loops would read the wrong bytes as soon as a class has two
    // members.
    for (std::int32_t i = 0; i < count; ++i) members[i].name = Lps();
    if (layout.hasTypes) {
      for (std::int32_t i = 0; i < count; ++i) members[i].type = ReadBinaryType();
      for (std::int32_t i = 0; i < count; ++i) ReadAdditionalInfo(members[i]);
    }
    // Records of system classes carry no library id; for the others it follows the member
    // information.
    if (!layout.system) layout.libraryId = I32();
    // Such a class has exactly four bytes of data per object, which is what the shortcut in
    // InPlaceEnum depends on.
    layout.enumLike = layout.hasTypes && count == 1 && members[0].type == BinaryType::Primitive &&
                      members[0].primitive == PrimitiveType::Int32 && members[0].name == "value__";
    (void)at;
    doc_.layouts.push_back(layout);
    return static_cast<std::uint32_t>(doc_.layouts.size() - 1);
  }

  // Reads a class record in any of its forms: a ClassWithId record reuses the layout of an earlier
  // object, the others bring their own. The member values go into one contiguous range of
  // Document::values, reserved before the members are read, so nested objects get their ranges
  // after it.
  std::uint32_t ReadClass(RecordType record, std::size_t at, int depth) {
    std::int32_t id = 0;
    std::uint32_t layout = 0;
    if (record == RecordType::ClassWithId) {
      id = I32();
      const std::size_t metaAt = pos_;
      // This names an object, not a layout. It can itself be a ClassWithId object, because the
      // layout index is copied from one to the next.
      const std::int32_t metadataId = I32();
      const std::int64_t source = ids_.Find(metadataId);
      if (source < 0 || doc_.objects[source].kind != ObjectKind::Class) [[unlikely]] {
        Fail("a class record refers to the layout of object " + std::to_string(metadataId) +
                 ", which is not an earlier class record",
             metaAt);
      }
      layout = doc_.objects[source].layout;
    } else {
      layout = ReadLayout(record, at, id);
    }
    // Records that only repeat another's layout with a negative id are values written in
    // place: nothing can refer to them, so they need no entry in the id index.
    const bool inPlaceCopy = record == RecordType::ClassWithId && id < 0;
    const std::uint32_t index = NewObject(ObjectKind::Class, inPlaceCopy ? 0 : id, at);
    // The real id is still recorded on the object, although an in-place copy was registered as 0.
    doc_.objects[index].id = id;
    const std::uint32_t count = doc_.layouts[layout].memberCount;
    const std::uint32_t firstMember = doc_.layouts[layout].firstMember;
    const std::uint32_t first = ReserveValues(count, at);
    // The layout has to be set before the members are read, since a nested record may already
    // reuse it through this object's id. The reference o must not be used in the loop below:
    // nested objects can move the vector.
    Object& o = doc_.objects[index];
    o.layout = layout;
    o.first = first;
    o.count = count;
    for (std::uint32_t i = 0; i < count; ++i) {
      const MemberInfo& member = doc_.members[firstMember + i];
      // Members declared as primitive are stored as bare bytes without a record byte. Everything
      // else comes as a record, including the members of classes without type information, whose
      // kind stays Object.
      if (member.type == BinaryType::Primitive) {
        doc_.values[first + i] = ReadPrimitive(member.primitive);
      } else {
        std::uint32_t run = 0;
        // Taken into a local first, because reading a nested record may resize the values array
        // that is being written to.
        const Value v = ReadRecordValue(depth, &run);
        if (run != 0) Fail("a run of nulls stands for a class member", v.offset);
        doc_.values[first + i] = v;
      }
    }
    return index;
  }

  Value ReadPrimitive(PrimitiveType t) {
    Value v;
    v.kind = ValueKind::Primitive;
    v.primitive = t;
    v.offset = static_cast<std::uint32_t>(pos_);
    if (t == PrimitiveType::Int32) {  // by far the most common member
      // Sign-extended to 64 bits: -1 sets all of them, and AsInt32 gets -1 back from the low half.
      v.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(I32()));
      return v;
    }
    const int size = PrimitiveSize(t);
    // A size of 0 stands for kinds without a fixed width, which are handled one by one below.
    if (size > 0) {
      Need(size);
      v.bits = LoadRaw(p_ + pos_, t);
      pos_ += size;
    } else if (t == PrimitiveType::Char) {
      v.bits = ReadChar();
    } else if (t == PrimitiveType::Decimal) {
      // Decimal comes as text with a length prefix. It is skipped to keep the position right, and
      // bits stays 0.
      Lps();
    } else {
      Fail("primitive kind " + std::string(PrimitiveTypeName(t)) + " has no value", pos_);
    }
    return v;
  }

  std::uint32_t ReadChar() {
    const std::size_t at = pos_;
    const std::uint8_t lead = U8();
    // The leading bits tell how many continuation bytes follow: 110 one, 1110 two, 11110 three. A
    // lone continuation byte fits none of them and gives -1.
    int extra = lead < 0x80         ? 0
                : (lead >> 5) == 6  ? 1
                : (lead >> 4) == 14 ? 2
                : (lead >> 3) == 30 ? 3
                                    : -1;
    if (extra < 0) Fail("a Char value is not UTF-8", at);
    // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0F, so cp
    // goes 2, then 130, then 8364, which is U+20AC.
    std::uint32_t cp = extra == 0 ? lead : (lead & (0x3F >> extra));
    for (int i = 0; i < extra; ++i) {
      const std::uint8_t b = U8();
      if ((b & 0xC0) != 0x80) Fail("a Char value is not UTF-8", at);
      cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
  }

 public:
  // Turns stored bytes into the form Value::bits uses: signed kinds are sign-extended, the others
  // zero-extended. The caller must have checked that the full width of the kind is readable at
  // src, which may be unaligned.
  static std::uint64_t LoadRaw(const std::uint8_t* src, PrimitiveType t) {
    switch (t) {
      case PrimitiveType::Boolean:
        // Any non-zero byte becomes 1, so readers can compare bits with 1.
        return *src != 0 ? 1 : 0;
      case PrimitiveType::Byte:
        return *src;
      case PrimitiveType::SByte:
        return static_cast<std::uint64_t>(
            static_cast<std::int64_t>(static_cast<std::int8_t>(*src)));
      case PrimitiveType::Int16: {
        std::int16_t v;
        std::memcpy(&v, src, 2);
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
      }
      case PrimitiveType::UInt16: {
        std::uint16_t v;
        std::memcpy(&v, src, 2);
        return v;
      }
      case PrimitiveType::Int32: {
        std::int32_t v;
        std::memcpy(&v, src, 4);
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
      }
      case PrimitiveType::UInt32:
      case PrimitiveType::Single: {
        std::uint32_t v;
        std::memcpy(&v, src, 4);
        return v;
      }
      // Takes the eight-byte kinds: Int64, UInt64, Double, TimeSpan and DateTime. Char and Decimal
      // must not be passed, as they have no fixed width.
      default: {
        std::uint64_t v;
        std::memcpy(&v, src, 8);
        return v;
      }
    }
  }

 private:
  // One member value or array element written as a record. A null run (only allowed in
  // arrays) sets *run to its length and gives a null value.
  Value ReadRecordValue(int depth, std::uint32_t* run) {
    // A library record may stand in front of a value, so the loop goes on until a value has been
    // read.
    for (;;) {
      const std::size_t at = pos_;
      const std::uint8_t record = U8();
      Value v;
      v.offset = static_cast<std::uint32_t>(at);
      switch (static_cast<RecordType>(record)) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::ObjectNull:
          return v;
        case RecordType::ObjectNullMultiple256:
          *run = U8();
          // A zero length has to be refused: callers take *run == 0 to mean an ordinary value and
          // would store one null for an empty run.
          if (*run == 0) Fail("an empty run of nulls", at);
          return v;
        case RecordType::ObjectNullMultiple: {
          const std::int32_t n = Count("a run of nulls");
          if (n == 0) Fail("an empty run of nulls", at);
          *run = static_cast<std::uint32_t>(n);
          return v;
        }
        case RecordType::MemberReference: {
          v.kind = ValueKind::Reference;
          // The id is kept as its 32-bit pattern, so -3 is held as FFFFFFFD, and ResolveReferences
          // casts it back to -3.
          v.bits = static_cast<std::uint32_t>(I32());
          referencesPending_ = true;
          return v;
        }
        case RecordType::MemberPrimitiveTyped: {
          const PrimitiveType t = ReadPrimitiveType(false);
          v = ReadPrimitive(t);
          // ReadPrimitive put in the position of the payload; the value should point at its record
          // byte like the others.
          v.offset = static_cast<std::uint32_t>(at);
          return v;
        }
        default: {
          const auto type = static_cast<RecordType>(record);
          if (!StartsObject(type)) Fail(Describe(record) + " where a member value belongs", at);
          // The record byte is already consumed. When the shortcut declines, the position still
          // stands at the object id, where ReadClass expects it.
          if (type == RecordType::ClassWithId && InPlaceEnum(v)) return v;
          v.kind = ValueKind::Object;
          v.bits = ReadObject(type, at, depth + 1);
          return v;
        }
      }
    }
  }

  // Most records of a level are enumeration values written in place, each repeating the
  // first one's layout. Those become a value without an object; anything else is left for
  // ReadClass (the position is not moved then).
  bool InPlaceEnum(Value& v) {
    // The shortcut needs twelve bytes: object id, layout object id and value, four each. Fewer is
    // not reported here, as ReadClass then fails with the proper message.
    if (Remaining() < 12) return false;
    std::int32_t id, metadataId;
    std::memcpy(&id, p_ + pos_, 4);
    std::memcpy(&metadataId, p_ + pos_ + 4, 4);
    // An object with a positive id may be the target of a reference, so it needs a real entry.
    if (id >= 0) return false;
    const std::int64_t source = ids_.Find(metadataId);
    if (source < 0 || doc_.objects[source].kind != ObjectKind::Class) return false;
    const std::uint32_t layout = doc_.objects[source].layout;
    if (!doc_.layouts[layout].enumLike) return false;
    std::uint32_t value;
    std::memcpy(&value, p_ + pos_ + 8, 4);
    pos_ += 12;
    v.kind = ValueKind::Enum;
    v.primitive = PrimitiveType::Int32;
    // Layout 2 with value 5 gives 0000000200000005. The value is unsigned here so that a negative
    // one does not spill into the layout half.
    v.bits = (static_cast<std::uint64_t>(layout) << 32) | value;
    return true;
  }

  // Reads the array forms into one object. Fixed-size primitives stay in the stream as raw bytes,
  // while other elements become values, one slot each. Arrays of several dimensions are flattened,
  // with the rank kept but not the single lengths.
  std::uint32_t ReadArray(RecordType record, std::size_t at, int depth) {
    const std::int32_t id = I32();
    std::uint64_t length = 0;
    std::uint8_t rank = 1;
    BinaryType elementType = BinaryType::Object;
    PrimitiveType elementPrimitive = PrimitiveType::None;
    const std::size_t lengthAt = pos_;
    if (record == RecordType::BinaryArray) {
      const std::uint8_t shape = U8();
      if (shape > 5) Fail("array shape " + std::to_string(shape) + " is not defined", lengthAt);
      const std::size_t rankAt = pos_;
      const std::int32_t r = I32();
      // Shapes 0 and 3 are the one-dimensional ones, so a rank other than 1 contradicts them.
      const bool single = shape == 0 || shape == 3;
      if (r < 1 || r > 32 || (single && r != 1)) {
        Fail("array rank " + std::to_string(r) + " is not valid", rankAt);
      }
      rank = static_cast<std::uint8_t>(r);
      length = 1;
      for (int i = 0; i < r; ++i) {
        const std::size_t dimAt = pos_;
        const std::int32_t n = Count("an array length");
        // Lengths multiply up, so 3 by 4 gives 12 and a zero length empties the array. Checking
        // after each step keeps the factors below 2^32 and 2^31, so the 64-bit product cannot
        // wrap.
        length *= static_cast<std::uint64_t>(n);
        if (length > std::numeric_limits<std::uint32_t>::max()) {
          Fail("an array of more than 2^32 elements", dimAt);
        }
      }
      if (shape >= 3) {
        // Shapes from 3 up store a lower bound per dimension. These are read past and not kept.
        for (int i = 0; i < r; ++i) I32();  // lower bounds
      }
      MemberInfo element;
      element.type = ReadBinaryType();
      ReadAdditionalInfo(element);
      elementType = element.type;
      elementPrimitive = element.primitive;
    } else {
      length = static_cast<std::uint32_t>(Count("an array length"));
      if (record == RecordType::ArraySinglePrimitive) {
        elementType = BinaryType::Primitive;
        elementPrimitive = ReadPrimitiveType(false);
      } else if (record == RecordType::ArraySingleString) {
        elementType = BinaryType::String;
      }
    }
    const std::uint32_t index = NewObject(ObjectKind::Array, id, at);
    {
      // The reference is confined to this block because reading elements may add objects and move
      // the vector.
      Object& o = doc_.objects[index];
      o.elementType = elementType;
      o.elementPrimitive = elementPrimitive;
      o.rank = rank;
      o.count = static_cast<std::uint32_t>(length);
    }
    if (elementType == BinaryType::Primitive) {
      const int size = PrimitiveSize(elementPrimitive);
      if (size == 0) {
        Fail("arrays of " + std::string(PrimitiveTypeName(elementPrimitive)) + " are not supported",
             lengthAt);
      }
      // The length fits in 32 bits and a primitive takes at most eight bytes, so the 64-bit
      // product is exact.
      if (length * size > Remaining()) {
        Fail("an array of " + std::to_string(length) + " " +
                 std::string(PrimitiveTypeName(elementPrimitive)) + " values needs " +
                 std::to_string(length * size) + " bytes, only " + std::to_string(Remaining()) +
                 " left",
             lengthAt);
      }
      Object& o = doc_.objects[index];
      o.rawPrimitives = true;
      // For raw arrays first is a byte offset into the stream, not an index into Document::values,
      // and the elements do not count towards the value limit.
      o.first = static_cast<std::uint32_t>(pos_);
      pos_ += length * size;
      return index;
    }
    const std::uint32_t first = ReserveValues(length, lengthAt);
    doc_.objects[index].first = first;
    // The index moves by one per value or by a whole run. With five elements stored as a value, a
    // run of three nulls and a value, i goes 0, 1, 4, 5.
    for (std::uint64_t i = 0; i < length;) {
      std::uint32_t run = 0;
      const Value v = ReadRecordValue(depth, &run);
      if (run == 0) {
        doc_.values[first + i] = v;
        ++i;
        continue;
      }
      // Keeps the writes below inside the range reserved for this array; the next range belongs to
      // another object.
      if (run > length - i) {
        Fail("a run of " + std::to_string(run) + " nulls is longer than the " +
                 std::to_string(length - i) + " elements left in the array",
             v.offset);
      }
      for (std::uint32_t k = 0; k < run; ++k, ++i) doc_.values[first + i] = v;
    }
    return index;
  }

  void Finish() {
    // Must come before the references are resolved: slots past used_ may hold references of an
    // earlier stream, whose ids mean nothing here.
    doc_.values.resize(used_);
    if (referencesPending_) ResolveReferences();
    const std::int64_t root = ids_.Find(rootId_);
    // Offset 1 is where the header stores the root id, right after its record byte.
    if (root < 0) Fail("the root object " + std::to_string(rootId_) + " is not in the stream", 1);
    doc_.root = static_cast<std::uint32_t>(root);
  }

  // Member references name object ids; turn them into object indexes once all objects are
  // known, so forward references work.
  void ResolveReferences() {
    for (Value& v : doc_.values) {
      if (v.kind != ValueKind::Reference) continue;
      const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
      const std::int64_t index = ids_.Find(id);
      if (index < 0) {
        Fail("a reference to object " + std::to_string(id) + ", which is not in the stream",
             v.offset);
      }
      v.bits = static_cast<std::uint64_t>(index);
      // Changing the kind along with the bits means a finished document holds object indexes and
      // no ids.
      v.kind = ValueKind::Object;
    }
  }

  const std::uint8_t* p_;
  std::size_t size_;
  std::size_t pos_ = 0;
  Document& doc_;
  const Limits& limits_;
  IdIndex ids_;
  std::int32_t rootId_ = 0;
  bool referencesPending_ = false;
  // Until Finish, the size of doc_.values is the room available and this is the length in use.
  std::size_t used_ = 0;  // values handed out
};

}  // namespace

bool Parse(std::span<const std::uint8_t> data, Document& doc, ParseError& error,
           const Limits& limits) {
  doc.data = data;
  doc.objects.clear();  // values are not cleared: every one handed out is written
  doc.layouts.clear();
  doc.members.clear();
  doc.root = 0;
  // Real streams hold about one object per 16 bytes and one value per 8; reserving that
  // much up front saves most regrowth without trusting any count in the stream.
  Limits bounded = limits;
  // A stream of 1,000 bytes may have 65,536 + 500 = 66,036 values with the default base, or
  // maxValues if that is lower.
  bounded.maxValues = std::min(limits.maxValues, limits.valuesBase + data.size() / 2);
  doc.objects.reserve(std::min(data.size() / 16 + 16, limits.maxObjects));
  // The array is not shortened here, so a reused document skips initialising its elements again.
  doc.values.resize(std::max(doc.values.size(), std::min(data.size() / 8 + 16, bounded.maxValues)));
  try {
    Parser(data, doc, bounded).Run();
    return true;
  } catch (const Failure& f) {
    error.message = f.message;
    error.offset = f.offset;
    return false;
  } catch (const std::bad_alloc&) {
    error.message = "out of memory";
    error.offset = 0;
    return false;
  }
}

// A name without a separator is returned whole, and one that ends in a separator gives an empty
// view. The result points into the argument's characters.
std::string_view SimpleName(std::string_view name) {
  const std::size_t cut = name.find_last_of(".+");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// An undefined byte falls out of the switch and gives an empty name, which Describe reports as an
// unknown kind. Kinds the parser does not accept are named too, so that messages can say what was
// found.
std::string_view RecordTypeName(std::uint8_t record) {
  switch (static_cast<RecordType>(record)) {
    case RecordType::SerializedStreamHeader:
      return "SerializedStreamHeader";
    case RecordType::ClassWithId:
      return "ClassWithId";
    case RecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
      return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
      return "BinaryObjectString";
    case RecordType::BinaryArray:
      return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
      return "MemberReference";
    case RecordType::ObjectNull:
      return "ObjectNull";
    case RecordType::MessageEnd:
      return "MessageEnd";
    case RecordType::BinaryLibrary:
      return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
      return "ArraySingleObject";
    case RecordType::ArraySingleString:
      return "ArraySingleString";
    case RecordType::MethodCall:
      return "MethodCall";
    case RecordType::MethodReturn:
      return "MethodReturn";
  }
  return {};
}

// None and undefined values end in "unknown", so the result can go into a message without a check.
std::string_view PrimitiveTypeName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
    case PrimitiveType::None:
      break;
  }
  return "unknown";
}

}  // namespace triptych::nrbf
