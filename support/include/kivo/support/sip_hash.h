// SipHash-1-3 (Aumasson and Bernstein's keyed hash, one compression round and three finishing
// rounds, as Python and Rust hash their tables with): a 64-bit hash of bytes under a 128-bit key,
// fed a byte at a time, so that callers hash a folded text without copying it. Whoever does not
// know the key cannot choose inputs that collide.
#pragma once

#include <bit>
#include <cstdint>

namespace kivo {

class SipHash13 {
 public:
  SipHash13(uint64_t key0, uint64_t key1)
      : v0_(key0 ^ 0x736f6d6570736575ull),
        v1_(key1 ^ 0x646f72616e646f6dull),
        v2_(key0 ^ 0x6c7967656e657261ull),
        v3_(key1 ^ 0x7465646279746573ull) {}

  void Add(uint8_t byte) {
    pending_ |= uint64_t{byte} << (8 * (length_ % 8));
    if (++length_ % 8 == 0) {
      Compress(pending_);
      pending_ = 0;
    }
  }

  uint64_t Finish() const {
    SipHash13 last = *this;
    last.Compress(pending_ | length_ << 56);
    last.v2_ ^= 0xff;
    for (int i = 0; i < 3; ++i) last.Round();
    return last.v0_ ^ last.v1_ ^ last.v2_ ^ last.v3_;
  }

 private:
  void Round() {
    v0_ += v1_;
    v1_ = std::rotl(v1_, 13) ^ v0_;
    v0_ = std::rotl(v0_, 32);
    v2_ += v3_;
    v3_ = std::rotl(v3_, 16) ^ v2_;
    v0_ += v3_;
    v3_ = std::rotl(v3_, 21) ^ v0_;
    v2_ += v1_;
    v1_ = std::rotl(v1_, 17) ^ v2_;
    v2_ = std::rotl(v2_, 32);
  }
  void Compress(uint64_t word) {
    v3_ ^= word;
    Round();
    v0_ ^= word;
  }

  uint64_t v0_, v1_, v2_, v3_;
  uint64_t pending_ = 0;  // the bytes of the word being filled, lowest first
  uint64_t length_ = 0;   // bytes added
};

}  // namespace kivo
