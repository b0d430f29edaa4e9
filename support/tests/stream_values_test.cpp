// The wire form of every value through real memory streams: golden bytes for each writer, readers
// of those bytes, and the reads that must fail cleanly on short or lying input.
#include "kivo/support/stream_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/core_host.h"
#include "kivo/support/matrix.h"
#include "kivo/support/module_core.h"
#include "kivo/support/stream_calls.h"

namespace {

using namespace kivo;
using Bytes = std::vector<uint8_t>;

// Splits a word into four bytes, least significant first, so Le32(0x12345678) gives 78 56 34 12,
// the byte order every word on the wire uses.
Bytes Le32(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 24)};
}

// Each float's bit pattern as a little-endian word, one after another; 1.0f has the word
// 0x3F800000 and comes out as 00 00 80 3F.
Bytes Floats(std::initializer_list<float> values) {
  Bytes bytes;
  for (float value : values) {
    uint32_t word = 0;
    std::memcpy(&word, &value, 4);
    const Bytes le = Le32(word);
    bytes.insert(bytes.end(), le.begin(), le.end());
  }
  return bytes;
}

// Joins the byte runs in the order given, so a stream's contents can be built from its parts.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes bytes;
  for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// The length word, then the units and their terminator.
Bytes WideBytes(const std::u16string& text) {
  // The count excludes the terminator: u"abc" gives 03 00 00 00, then 61 00 62 00 63 00 00 00.
  Bytes bytes = Le32(static_cast<uint32_t>(text.size()));
  // Appending u'\0' makes the loop write size + 1 units, each low byte first.
  for (char16_t unit : text + u'\0') {
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

// Every entry distinct, so a transposed index shows.
RTFMatrix4x4 Numbered() {
  // Entry [i][j] holds i * 4 + j + 1, so row 0 is 1, 2, 3, 4 and column 0 is 1, 5, 9, 13.
  RTFMatrix4x4 m;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m.m[i][j] = static_cast<float>(i * 4 + j + 1);
  return m;
}

// Every stream a test makes goes into streams_ and is released in TearDown, so tests can create
// streams inline and never release them.
class StreamValues : public tesk::testing::StartedCore {
 protected:
  void TearDown() override {
    // The streams are released before StartedCore::TearDown runs, while core() is still called
    // here.
    for (RTInstance s : streams_) core().ReleaseInstance(nullptr, s);
    StartedCore::TearDown();
  }

  // A fresh memory stream holding `contents`, positioned at 0.
  RTInstance NewStream(const Bytes& contents = {}) {
    RTInstance s = nullptr;
    // If creation fails, the failed expectation is recorded and null is returned, so the caller's
    // read or write then gets a null stream.
    EXPECT_EQ(memory_stream::Create(&s), kRTSuccess);
    if (!s) return nullptr;
    streams_.push_back(s);
    uint32_t written = 0;
    // Writing leaves the position at the end; the Seek back to 0 lets readers see the contents
    // from the start.
    EXPECT_EQ(stream::Write(s, contents.data(), static_cast<uint32_t>(contents.size()), &written), kRTSuccess);
    EXPECT_EQ(stream::Seek(s, 0), kRTSuccess);
    return s;
  }

  Bytes Contents(RTInstance s) {
    uint32_t size = 0;
    const uint8_t* data = nullptr;
    // A failed size or buffer query returns a two-byte marker that no case here expects, so the
    // comparison fails instead of matching an empty expectation.
    if (!stream::GetSize(s, &size) || !memory_stream::GetBuffer(s, &data)) return {0xBA, 0xD0};
    // A zero size gives an empty vector without reading data.
    return size ? Bytes(data, data + size) : Bytes{};
  }

  uint32_t Position(RTInstance s) {
    uint32_t position = 0;
    // The query's result is ignored, so a failed query reports position 0.
    stream::GetPosition(s, &position);
    return position;
  }

  std::vector<RTInstance> streams_;
};

// Each case writes one value to a fresh stream and compares the whole contents, so extra or
// missing bytes fail too; the name tags each failure.
TEST_F(StreamValues, EveryWriterProducesItsWireForm) {
  const struct {
    const char* name;
    RTSuccess (*write)(RTInstance);
    Bytes bytes;
  } cases[] = {
      {"uint", [](RTInstance s) { return StreamWriteUInt(s, 0x12345678u); }, {0x78, 0x56, 0x34, 0x12}},
      {"byte keeps the low byte", [](RTInstance s) { return StreamWriteByte(s, 0x1FFu); }, {0xFF}},
      {"uint8 keeps the low byte", [](RTInstance s) { return StreamWriteUInt8(s, 0x1ABu); }, {0xAB}},
      {"float", [](RTInstance s) { return StreamWriteFloat(s, 1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
      {"vector without its fourth float", [](RTInstance s) { return StreamWriteVector(s, {1, 2, 3, 99}); },
       Floats({1, 2, 3})},
      {"colour", [](RTInstance s) { return StreamWriteColor(s, {0.5f, 0.25f, -1, 99}); }, Floats({0.5f, 0.25f, -1})},
      {"vector2", [](RTInstance s) { return StreamWriteVector2D(s, {2, -2}); }, Floats({2, -2})},
      {"matrix column by column", [](RTInstance s) { return StreamWriteMatrix4(s, Numbered()); },
       Floats({1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16})},
      {"translation lands in floats 4, 8 and 12",
       [](RTInstance s) {
         // In the expected bytes, 5, 6 and 7 stored in m[3][0..2] come out as the fourth float of
         // each of the first three columns.
         RTFMatrix4x4 m;
         Mat4Identity(&m);
         Mat4SetTranslation(&m, {5, 6, 7, 0});
         return StreamWriteMatrix4(s, m);
       },
       Floats({1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1})},
      {"wide string with its terminator", [](RTInstance s) { return StreamWriteWString(s, u"abc"); },
       {0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x00, 0x00}},
      {"wide string beyond Latin-1", [](RTInstance s) { return StreamWriteWString(s, u"\u20AC"); },
       {0x01, 0x00, 0x00, 0x00, 0xAC, 0x20, 0x00, 0x00}},
      {"null wide string", [](RTInstance s) { return StreamWriteWString(s, nullptr); }, {0, 0, 0, 0}},
      {"empty wide string", [](RTInstance s) { return StreamWriteWString(s, u""); }, {0, 0, 0, 0}},
      {"null instance", [](RTInstance s) { return StreamWriteInstanceRef(s, nullptr); }, {0, 0, 0, 0}},
  };
  // A new stream per case, so each case's contents start empty.
  for (const auto& c : cases) {
    RTInstance s = NewStream();
    EXPECT_EQ(c.write(s), kRTSuccess) << c.name;
    EXPECT_EQ(Contents(s), c.bytes) << c.name;
  }
}

TEST_F(StreamValues, ReadersTakeTheWireForms) {
  const Bytes matrixColumns = Floats({1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16});
  // The layout is one word, two bytes, nine floats (a float, a vector, a colour, a vector2), then
  // sixteen matrix floats; the reads below take their slices in that order.
  RTInstance s = NewStream(Cat({Le32(0x12345678u), {0xFF, 0xAB}, Floats({1.5f, 1, 2, 3, 0.5f, 0.25f, -1, 2, -2}),
                                matrixColumns}));
  uint32_t word = 0;
  EXPECT_EQ(StreamReadUInt(s, &word), kRTSuccess);
  EXPECT_EQ(word, 0x12345678u);
  // The seed sets the upper bytes, so a reader that only wrote the low byte would leave them
  // showing.
  uint32_t byte = 0xDEADBEEFu;
  EXPECT_EQ(StreamReadByte(s, &byte), kRTSuccess);
  EXPECT_EQ(byte, 255u) << "zero-extended over the whole word";
  uint8_t raw = 0;
  EXPECT_EQ(StreamReadUInt8(s, &raw), kRTSuccess);
  EXPECT_EQ(raw, 0xAB);
  float real = 0;
  EXPECT_EQ(StreamReadFloat(s, &real), kRTSuccess);
  EXPECT_EQ(real, 1.5f);

  // w is seeded with -77, so any write to it shows.
  RTFVector3D vector = {0, 0, 0, -77};
  EXPECT_EQ(StreamReadVector(s, &vector), kRTSuccess);
  EXPECT_EQ(vector.x, 1);
  EXPECT_EQ(vector.y, 2);
  EXPECT_EQ(vector.z, 3);
  EXPECT_EQ(vector.w, -77) << "the fourth float is not touched";
  RTFColorRGB colour = {0, 0, 0, -77};
  EXPECT_EQ(StreamReadColor(s, &colour), kRTSuccess);
  EXPECT_EQ(colour.r, 0.5f);
  EXPECT_EQ(colour.g, 0.25f);
  EXPECT_EQ(colour.b, -1);
  EXPECT_EQ(colour.a, -77);
  RTFVector2D flat = {};
  EXPECT_EQ(StreamReadVector2D(s, &flat), kRTSuccess);
  EXPECT_EQ(flat.x, 2);
  EXPECT_EQ(flat.y, -2);

  RTFMatrix4x4 matrix = {};
  EXPECT_EQ(StreamReadMatrix4(s, &matrix), kRTSuccess);
  const RTFMatrix4x4 expected = Numbered();
  // memcmp compares the raw struct, so reading the column bytes must rebuild Numbered's exact
  // layout.
  EXPECT_EQ(std::memcmp(&matrix, &expected, sizeof matrix), 0) << "read back in row-major memory form";
  uint32_t size = 0;
  stream::GetSize(s, &size);
  // Position equal to size shows that the reads together took every byte and stopped there.
  EXPECT_EQ(Position(s), size);
}

TEST_F(StreamValues, ShortWordAndByteReads) {
  uint32_t word = 0xDEADBEEFu;
  // Two bytes cannot hold a word.
  EXPECT_EQ(StreamReadUInt(NewStream({1, 2}), &word), kRTFailure);
  // The unchecked reader reports success even on short input and sets the word to 0.
  EXPECT_EQ(StreamReadUIntUnchecked(NewStream({1, 2}), &word), kRTSuccess);
  EXPECT_EQ(word, 0u) << "a failed unchecked read hands out 0";
  EXPECT_EQ(StreamReadUIntUnchecked(NewStream(Le32(7)), &word), kRTSuccess);
  EXPECT_EQ(word, 7u);

  uint32_t byte = 0xDEADBEEFu;
  uint8_t raw = 0x5A;
  RTInstance empty = NewStream();
  EXPECT_EQ(StreamReadByte(empty, &byte), kRTFailure);
  EXPECT_EQ(byte, 0xDEADBEEFu) << "untouched on failure";
  EXPECT_EQ(StreamReadUInt8(empty, &raw), kRTFailure);
  float real = 0.0f;
  EXPECT_EQ(StreamReadFloat(NewStream({1, 2, 3}), &real), kRTFailure) << "three of four bytes";
  RTFVector3D vector{};
  // Eleven bytes hold two floats and three bytes of the third.
  EXPECT_EQ(StreamReadVector(NewStream(Bytes(11, 0)), &vector), kRTFailure) << "the last float is short";
  EXPECT_EQ(StreamWriteByte(nullptr, 1), kRTFailure);
  EXPECT_EQ(StreamWriteUInt(nullptr, 1), kRTFailure);
}

TEST_F(StreamValues, ByteRecordsMoveWholeOrFail) {
  const Bytes record{1, 2, 3, 4, 5, 6};
  RTInstance s = NewStream();
  EXPECT_EQ(StreamWriteBytes(s, record.data(), 6), kRTSuccess);
  EXPECT_EQ(Contents(s), record);
  EXPECT_EQ(StreamWriteBytes(nullptr, record.data(), 6), kRTFailure);

  uint8_t read[6] = {};
  EXPECT_EQ(StreamReadBytes(NewStream(record), read, 6), kRTSuccess);
  EXPECT_EQ(Bytes(read, read + 6), record);
  RTInstance shorter = NewStream({9, 9, 9});
  EXPECT_EQ(StreamReadBytes(shorter, read, 4), kRTFailure) << "three of four bytes";
}

TEST_F(StreamValues, StringsReadBackWithNullForEmpty) {
  char16_t* wide = nullptr;
  // The reader allocates the text, and each success here is freed with ModuleCore()->ArrayFree.
  EXPECT_EQ(StreamReadWString(NewStream(WideBytes(u"abc")), &wide), kRTSuccess);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u"abc");
  ModuleCore()->ArrayFree(nullptr, wide);

  // A stored terminator that is not 0 does not run the text on.
  EXPECT_EQ(StreamReadWString(NewStream(Cat({Le32(2), {'h', 0, 'i', 0, 'X', 0}})), &wide), kRTSuccess);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u"hi");
  ModuleCore()->ArrayFree(nullptr, wide);

  // The placeholder makes wide non-null, so a null after a count of 0 shows that the reader wrote
  // it.
  char16_t placeholder[1] = {};
  wide = placeholder;
  EXPECT_EQ(StreamReadWString(NewStream(Le32(0)), &wide), kRTSuccess);
  EXPECT_EQ(wide, nullptr);

  char* narrow = nullptr;
  EXPECT_EQ(StreamReadNarrowString(NewStream(Cat({Le32(3), {'a', 'b', 'c', 0}})), &narrow), kRTSuccess);
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(std::string(narrow), "abc");
  ModuleCore()->ArrayFree(nullptr, narrow);
  char narrowPlaceholder[1] = {};
  narrow = narrowPlaceholder;
  EXPECT_EQ(StreamReadNarrowString(NewStream(Le32(0)), &narrow), kRTSuccess);
  EXPECT_EQ(narrow, nullptr);

  // The bounded read refuses a longer text.
  EXPECT_EQ(StreamReadWStringBounded(NewStream(WideBytes(u"ab")), 2, &wide), kRTSuccess);
  ASSERT_NE(wide, nullptr);
  ModuleCore()->ArrayFree(nullptr, wide);
  EXPECT_EQ(StreamReadWStringBounded(NewStream(WideBytes(u"abc")), 2, &wide), kRTFailure);
  EXPECT_EQ(wide, nullptr);
}

TEST_F(StreamValues, ShortOrOversizedStringsFailWithNullAndNoBlockLeft) {
  // The stored count, then the units actually present (in the reader's unit size).
  const struct {
    const char* name;
    // For 0xFFFFFFFF, count + 1 wraps to 0; for 0x80000000, (count + 1) * 2 wide bytes pass 32
    // bits.
    uint32_t count;
    uint32_t units;
  } cases[] = {
      {"stream ends after the count", 3, 0},
      {"half the units", 3, 2},
      {"terminator missing", 3, 3},
      {"count + 1 would wrap", 0xFFFFFFFFu, 4},
      {"byte count passes 32 bits", 0x80000000u, 4},
      {"count beyond the remaining stream", 1000, 8},
  };
  for (const auto& c : cases) {
    // Each case is built twice: wide units take two bytes and narrow units one, so the same units
    // value gives 2 * units and units bytes after the count.
    RTInstance wideStream = NewStream(Cat({Le32(c.count), Bytes(c.units * 2, 'a')}));
    RTInstance narrowStream = NewStream(Cat({Le32(c.count), Bytes(c.units, 'a')}));
    // The snapshot follows the creation of both streams, so only allocations made by the failing
    // reads could change it.
    const auto before = MemoryStats();
    char16_t placeholder[1] = {};
    char16_t* wide = placeholder;
    EXPECT_EQ(StreamReadWString(wideStream, &wide), kRTFailure) << c.name;
    EXPECT_EQ(wide, nullptr) << c.name;
    char narrowPlaceholder[1] = {};
    char* narrow = narrowPlaceholder;
    EXPECT_EQ(StreamReadNarrowString(narrowStream, &narrow), kRTFailure) << c.name;
    EXPECT_EQ(narrow, nullptr) << c.name;
    EXPECT_EQ(MemoryStats(), before) << c.name;
  }

  // No count at all leaves the out text as it was.
  char16_t placeholder[1] = {};
  char16_t* wide = placeholder;
  // Two bytes are not a length word, so the read fails before it sets the out pointer.
  EXPECT_EQ(StreamReadWString(NewStream({3, 0}), &wide), kRTFailure);
  EXPECT_EQ(wide, placeholder);
}

TEST_F(StreamValues, NewerVersionsAreRefused) {
  uint32_t version = 0;
  // A stored 3 is above the maximum of 2, so the read fails and version stays 0.
  EXPECT_EQ(StreamReadVersion(NewStream(Le32(3)), 2, &version), kRTFailure);
  EXPECT_EQ(version, 0u);
  EXPECT_EQ(StreamReadVersion(NewStream(Le32(2)), 2, &version), kRTSuccess);
  EXPECT_EQ(version, 2u);
  EXPECT_EQ(StreamReadVersion(NewStream(Le32(1)), 2, &version), kRTSuccess);
  EXPECT_EQ(version, 1u) << "an older version is read as stored";
  // One byte is not a version word.
  EXPECT_EQ(StreamReadVersion(NewStream({1}), 2, &version), kRTFailure);
}

// A count is taken only when the bytes after it can hold that many of the smallest entries.
TEST_F(StreamValues, CountsLargerThanTheBytesLeftAreRefused) {
  // A count of 2 followed by 8 bytes: two entries of 4 bytes fit, but two of 5 need 10.
  Bytes twoWords = Le32(2);
  twoWords.resize(4 + 8);
  uint32_t count = 0;
  EXPECT_EQ(StreamReadCount(NewStream(twoWords), 4, &count), kRTSuccess);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(StreamReadCount(NewStream(twoWords), 5, &count), kRTFailure);
  // 0xFFFFFFFF * 0xFFFFFFFF would wrap in 32 bits to a small value, yet the read must still
  // refuse.
  EXPECT_EQ(StreamReadCount(NewStream(Le32(0xFFFFFFFFu)), 0xFFFFFFFFu, &count), kRTFailure)
      << "the product does not wrap";
  EXPECT_EQ(StreamReadCount(NewStream({1}), 1, &count), kRTFailure) << "no count";
}

TEST_F(StreamValues, InstanceReferencesTravelAsPaths) {
  RTInstance component = nullptr;
  // Creating the component through the core gives it a path to write; the test releases it before
  // the failure cases.
  ASSERT_EQ(core().CreateInstanceByString(nullptr, u"RTComponent", &component, 0, 1), kRTSuccess);
  char16_t path[1024] = {};
  ASSERT_EQ(core().GetInstancePath(nullptr, component, path, 1024), kRTSuccess);

  RTInstance s = NewStream();
  EXPECT_EQ(StreamWriteInstanceRef(s, component), kRTSuccess);
  EXPECT_EQ(StreamWriteInstanceRef(s, nullptr), kRTSuccess);
  // A reference is written as its path in the wide string form, and null is written as a zero
  // count, like an empty string.
  EXPECT_EQ(Contents(s), Cat({WideBytes(path), Le32(0)}));

  stream::Seek(s, 0);
  uint32_t references = 0;
  // The count is taken before the read, so the read is shown to add exactly one reference, which
  // is released right after.
  core().GetRefCount(nullptr, component, &references);
  RTInstance found = nullptr;
  EXPECT_EQ(StreamReadInstanceRef(s, &found), kRTSuccess);
  EXPECT_EQ(found, component);
  uint32_t after = 0;
  core().GetRefCount(nullptr, component, &after);
  EXPECT_EQ(after, references + 1) << "the reader hands out a reference";
  if (found) core().ReleaseInstance(nullptr, found);
  // found is seeded with component, so the null result shows that the read wrote it.
  found = component;
  EXPECT_EQ(StreamReadInstanceRef(s, &found), kRTSuccess);
  EXPECT_EQ(found, nullptr);
  core().ReleaseInstance(nullptr, component);

  RTInstance missing = NewStream(WideBytes(u"Root:NoSuchInstance"));
  RTInstance tooLong = NewStream(WideBytes(std::u16string(1024, u'x')));
  // Both streams exist before the snapshot, so only allocations made by the reads could change it.
  const auto before = MemoryStats();
  EXPECT_EQ(StreamReadInstanceRef(missing, &found), kRTFailure);
  EXPECT_EQ(StreamReadInstanceRef(tooLong, &found), kRTFailure) << "longer than any path";
  EXPECT_EQ(MemoryStats(), before) << "the read path is freed";
}

TEST_F(StreamValues, StreamCopyWritesTheWholeSourceAndKeepsItsPosition) {
  Bytes data;
  // The source holds bytes A0 through A9.
  for (uint8_t i = 0; i < 10; ++i) data.push_back(0xA0 + i);
  RTInstance source = NewStream(data);
  // The source's position moves to 4: the copy must still take all ten bytes and leave the
  // position at 4.
  ASSERT_EQ(stream::Seek(source, 4), kRTSuccess);
  RTInstance destination = NewStream();
  EXPECT_EQ(StreamWriteStreamCopy(destination, source), kRTSuccess);
  // The copy is a length word of 10 followed by every byte from the start, not from position 4.
  EXPECT_EQ(Contents(destination), Cat({Le32(10), data}));
  EXPECT_EQ(Position(source), 4u);

  EXPECT_EQ(StreamWriteStreamCopy(nullptr, source), kRTFailure);
  EXPECT_EQ(StreamWriteStreamCopy(destination, nullptr), kRTFailure);
}

}  // namespace
