/*
 * Reads a file whole into a vector. The file stream is created by class name, and a file larger
 * than the caller's limit is refused before any allocation. Every refusal after a successful open
 * is reported with the reader's name and the path.
 */
#include "whole_file.h"

#include "game_context.h"
#include "kivo/support/format.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"

namespace tesk::game {

bool ReadWholeFile(const std::u16string& path, uint32_t maxBytes, const char16_t* reader, std::vector<uint8_t>* bytes) {
  kivo::InstanceRef file;
  // A missing file fails here at Open and is not reported.
  if (!Core().CreateInstanceByString(nullptr, u"RTBrellinFileStream", file.out(), 0, 1) ||
      !kivo::file_stream::Open(file.get(), path.c_str(), kivo::file_stream::kReadExisting))
    return false;
  uint32_t size = 0;
  uint32_t read = 0;
  const bool sized = kivo::stream::GetSize(file.get(), &size);
  if (sized && size > maxBytes) {
    Report(kivo::Format(u"%s: %s is larger than %u bytes; it is not read", reader, path.c_str(), maxBytes));
    return false;
  }
  if (sized) bytes->resize(size);
  // An unknown size or a short read (read < size) fails; the stream is closed in either case.
  const bool whole = sized && kivo::stream::Read(file.get(), bytes->data(), size, &read) && read == size;
  kivo::stream::Close(file.get());
  if (!whole) Report(kivo::Format(u"%s: %s could not be read whole; it is not read", reader, path.c_str()));
  return whole;
}

}  // namespace tesk::game
