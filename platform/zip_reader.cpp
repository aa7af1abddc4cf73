// The zip reader: the end record found from the file's end, the central directory walked a chunk
// at a time, then the entry's local header and its data, copied or inflated with zlib.
#include "platform/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "platform/checksums.h"

namespace marbloom {
namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kZip64EndSize = 56;
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
constexpr size_t kMaxComment = 0xFFFF;
constexpr uint32_t kZip64Marker = 0xFFFFFFFF;
constexpr uint64_t kZip64ExtraId = 0x0001;
constexpr uint64_t kFlagEncrypted = 0x0001;
constexpr uint64_t kMethodStored = 0;
constexpr uint64_t kMethodDeflated = 8;
constexpr size_t kDirectoryChunk = size_t{64} << 10;
constexpr size_t kDataChunk = size_t{16} << 10;
// What one call inflates at most, whatever the caller asks: zlib counts in 32-bit sizes.
constexpr size_t kMaxOutput = size_t{16} << 20;
// End records looked at, from the last: each may cost a few reads of the file, and a comment may
// hold thousands of the signature.
constexpr int kMaxEndRecordsTried = 16;

// A little-endian field of `size` bytes at `at`; the caller has checked that it is there.
uint64_t Field(std::string_view bytes, size_t at, size_t size) {
  uint64_t value = 0;
  for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

class Archive {
 public:
  Archive(FileReader& files, const std::string& path, uint64_t size) : files_(files), path_(path), size_(size) {}

  uint64_t size() const { return size_; }

  // Exactly `size` bytes at `offset`, or nullopt.
  std::optional<std::string> Read(uint64_t offset, size_t size) const {
    if (offset > size_ || size > size_ - offset) return std::nullopt;
    std::optional<std::string> bytes = files_.Read(path_, offset, size);
    if (!bytes || bytes->size() != size) return std::nullopt;
    return bytes;
  }

 private:
  FileReader& files_;
  const std::string& path_;
  uint64_t size_;
};

struct Directory {
  uint64_t base = 0;     // where the archive starts in the file; its offsets count from there
  uint64_t offset = 0;   // the central directory, from the file's start
  uint64_t size = 0;
  uint64_t entries = 0;
};

struct Entry {
  uint64_t flags = 0;
  uint64_t method = 0;
  uint32_t crc = 0;
  uint64_t compressed = 0;
  uint64_t uncompressed = 0;
  uint64_t local_offset = 0;  // from the archive's start
};

// The zip64 end record that the locator right before the end record at `end_at` names: its
// directory fields replace the end record's, and it is where the directory ends.
bool ReadZip64End(const Archive& archive, uint64_t end_at, Directory* directory, uint64_t* directory_end) {
  if (end_at < kZip64LocatorSize) return false;
  const std::optional<std::string> locator = archive.Read(end_at - kZip64LocatorSize, kZip64LocatorSize);
  if (!locator || Field(*locator, 0, 4) != kZip64LocatorSignature) return false;
  const uint64_t record_at = Field(*locator, 8, 8);
  const std::optional<std::string> record = archive.Read(record_at, kZip64EndSize);
  if (!record || Field(*record, 0, 4) != kZip64EndSignature) return false;
  directory->entries = Field(*record, 32, 8);
  directory->size = Field(*record, 40, 8);
  directory->offset = Field(*record, 48, 8);
  *directory_end = record_at;
  return true;
}

// The central directory named by the last end record in the file whose directory is where it
// says (bytes after the archive, or a signature inside a comment, are passed over).
std::optional<Directory> FindDirectory(const Archive& archive) {
  if (archive.size() < kEndSize) return std::nullopt;
  const size_t tail_size = static_cast<size_t>(std::min<uint64_t>(archive.size(), kEndSize + kMaxComment));
  const uint64_t tail_at = archive.size() - tail_size;
  const std::optional<std::string> tail = archive.Read(tail_at, tail_size);
  if (!tail) return std::nullopt;
  int tried = 0;
  for (size_t at = tail_size - kEndSize + 1; at-- > 0;) {
    if (Field(*tail, at, 4) != kEndSignature) continue;
    if (++tried > kMaxEndRecordsTried) break;
    Directory directory;
    directory.entries = Field(*tail, at + 10, 2);
    directory.size = Field(*tail, at + 12, 4);
    directory.offset = Field(*tail, at + 16, 4);
    uint64_t directory_end = tail_at + at;
    // A field at its maximum may be a zip64 archive's marker; without a zip64 record it is the
    // value itself (an archive of exactly 65,535 entries), as the Java runtime reads it too.
    if (directory.entries == 0xFFFF || directory.size == kZip64Marker || directory.offset == kZip64Marker) {
      ReadZip64End(archive, directory_end, &directory, &directory_end);
    }
    if (directory.size > directory_end || directory.offset > directory_end - directory.size) continue;
    directory.base = directory_end - directory.size - directory.offset;
    directory.offset += directory.base;
    // A record whose comment does not end with the file may be bytes inside a comment; it counts
    // only when a directory starts where it says.
    const bool comment_fits = at + kEndSize + Field(*tail, at + 20, 2) == tail_size;
    if (directory.entries > 0 || !comment_fits) {
      const std::optional<std::string> first = archive.Read(directory.offset, 4);
      if (!first || Field(*first, 0, 4) != kCentralSignature) continue;
    }
    return directory;
  }
  return std::nullopt;
}

// The directory read a chunk at a time: a field is taken from the chunk in hand, or from a new
// chunk read from where it starts.
class DirectoryCursor {
 public:
  explicit DirectoryCursor(const Archive& archive) : archive_(archive) {}

  std::optional<std::string_view> Bytes(uint64_t offset, size_t size) {
    if (offset < chunk_at_ || offset - chunk_at_ > chunk_.size() || size > chunk_.size() - (offset - chunk_at_)) {
      const uint64_t left = archive_.size() - std::min(offset, archive_.size());
      const size_t wanted = static_cast<size_t>(std::min<uint64_t>(std::max(kDirectoryChunk, size), left));
      if (wanted < size) return std::nullopt;
      std::optional<std::string> chunk = archive_.Read(offset, wanted);
      if (!chunk) return std::nullopt;
      chunk_ = std::move(*chunk);
      chunk_at_ = offset;
    }
    return std::string_view(chunk_).substr(static_cast<size_t>(offset - chunk_at_), size);
  }

 private:
  const Archive& archive_;
  std::string chunk_;
  uint64_t chunk_at_ = 0;
};

// The sizes and the offset that a zip64 extra field holds for the fields marked 0xFFFFFFFF, in
// the order the format gives them. False when a marked field is missing.
bool ApplyZip64Extra(std::string_view extra, Entry* entry) {
  for (size_t at = 0; at + 4 <= extra.size();) {
    const uint64_t id = Field(extra, at, 2);
    const size_t length = static_cast<size_t>(Field(extra, at + 2, 2));
    if (length > extra.size() - at - 4) break;
    if (id == kZip64ExtraId) {
      std::string_view data = extra.substr(at + 4, length);
      for (uint64_t* field : {&entry->uncompressed, &entry->compressed, &entry->local_offset}) {
        if (*field != kZip64Marker) continue;
        if (data.size() < 8) return false;
        *field = Field(data, 0, 8);
        data.remove_prefix(8);
      }
      return true;
    }
    at += 4 + length;
  }
  return entry->uncompressed != kZip64Marker && entry->compressed != kZip64Marker &&
         entry->local_offset != kZip64Marker;
}

std::optional<Entry> FindEntry(const Archive& archive, const Directory& directory, std::string_view name) {
  DirectoryCursor cursor(archive);
  const uint64_t end = directory.offset + std::min<uint64_t>(directory.size, kMaxDirectoryScan);
  uint64_t at = directory.offset;
  for (uint64_t i = 0; i < directory.entries && at <= end && end - at >= kCentralSize; ++i) {
    const std::optional<std::string_view> header = cursor.Bytes(at, kCentralSize);
    if (!header || Field(*header, 0, 4) != kCentralSignature) return std::nullopt;
    const auto name_length = static_cast<size_t>(Field(*header, 28, 2));
    const auto extra_length = static_cast<size_t>(Field(*header, 30, 2));
    const auto comment_length = static_cast<size_t>(Field(*header, 32, 2));
    if (name_length == name.size()) {
      Entry entry;
      entry.flags = Field(*header, 8, 2);
      entry.method = Field(*header, 10, 2);
      entry.crc = static_cast<uint32_t>(Field(*header, 16, 4));
      entry.compressed = Field(*header, 20, 4);
      entry.uncompressed = Field(*header, 24, 4);
      entry.local_offset = Field(*header, 42, 4);
      const std::optional<std::string_view> entry_name = cursor.Bytes(at + kCentralSize, name_length);
      if (!entry_name) return std::nullopt;
      if (EqualsIgnoringAsciiCase(*entry_name, name)) {
        const std::optional<std::string_view> extra = cursor.Bytes(at + kCentralSize + name_length, extra_length);
        if (!extra || !ApplyZip64Extra(*extra, &entry)) return std::nullopt;
        return entry;
      }
    }
    at += kCentralSize + name_length + extra_length + comment_length;
  }
  return std::nullopt;
}

// Owns a raw-deflate zlib stream.
class Inflater {
 public:
  Inflater() { ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
  ~Inflater() {
    if (ready_) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  bool ready() const { return ready_; }
  z_stream& stream() { return stream_; }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

// The data of a deflated entry: inflated until it ends, `max_bytes` are out, or the bounded
// input runs out (which, before either, means the entry is cut short or corrupt).
std::optional<ZipEntryHead> Inflate(const Archive& archive, uint64_t data_at, const Entry& entry, size_t max_bytes) {
  Inflater inflater;
  if (!inflater.ready()) return std::nullopt;
  z_stream& stream = inflater.stream();
  // One byte more than asked for tells an entry cut off at the limit from one that fits.
  std::string output(max_bytes + 1, '\0');
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = static_cast<uInt>(output.size());
  const uint64_t input_limit = std::min<uint64_t>(entry.compressed, kMaxCompressedRead);
  uint64_t consumed = 0;
  std::string input;
  int status = Z_OK;
  while (status != Z_STREAM_END && stream.avail_out > 0) {
    if (stream.avail_in == 0) {
      if (consumed >= input_limit) break;
      std::optional<std::string> chunk =
          archive.Read(data_at + consumed, static_cast<size_t>(std::min<uint64_t>(kDataChunk, input_limit - consumed)));
      if (!chunk) return std::nullopt;
      input = std::move(*chunk);
      consumed += input.size();
      stream.next_in = reinterpret_cast<Bytef*>(input.data());
      stream.avail_in = static_cast<uInt>(input.size());
    }
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) return std::nullopt;
  }
  const size_t produced = output.size() - stream.avail_out;
  ZipEntryHead head;
  if (status == Z_STREAM_END && produced <= max_bytes) {
    output.resize(produced);
    if (produced != entry.uncompressed || Crc32(kCrc32Start, output) != entry.crc) return std::nullopt;
    head.complete = true;
  } else if (produced > max_bytes) {
    output.resize(max_bytes);
  } else {
    return std::nullopt;
  }
  head.data = std::move(output);
  return head;
}

std::optional<ZipEntryHead> ReadEntry(const Archive& archive, const Directory& directory, const Entry& entry,
                                      size_t max_bytes) {
  if ((entry.flags & kFlagEncrypted) != 0) return std::nullopt;
  if (entry.local_offset > archive.size() - directory.base) return std::nullopt;
  const uint64_t local_at = directory.base + entry.local_offset;
  const std::optional<std::string> local = archive.Read(local_at, kLocalSize);
  if (!local || Field(*local, 0, 4) != kLocalSignature) return std::nullopt;
  const uint64_t data_at = local_at + kLocalSize + Field(*local, 26, 2) + Field(*local, 28, 2);
  if (data_at > archive.size() || entry.compressed > archive.size() - data_at) return std::nullopt;

  if (entry.method == kMethodDeflated) return Inflate(archive, data_at, entry, max_bytes);
  if (entry.method != kMethodStored) return std::nullopt;
  ZipEntryHead head;
  head.complete = entry.compressed <= max_bytes;
  std::optional<std::string> data =
      archive.Read(data_at, static_cast<size_t>(std::min<uint64_t>(entry.compressed, max_bytes)));
  if (!data) return std::nullopt;
  if (head.complete && (entry.uncompressed != entry.compressed || Crc32(kCrc32Start, *data) != entry.crc)) return std::nullopt;
  head.data = std::move(*data);
  return head;
}

}  // namespace

std::optional<ZipEntryHead> ReadZipEntryHead(FileReader& files, const std::string& path, std::string_view name,
                                             size_t max_bytes) {
  const std::optional<uint64_t> size = files.Size(path);
  if (!size) return std::nullopt;
  const Archive archive(files, path, *size);
  const std::optional<Directory> directory = FindDirectory(archive);
  if (!directory) return std::nullopt;
  const std::optional<Entry> entry = FindEntry(archive, *directory, name);
  if (!entry) return std::nullopt;
  return ReadEntry(archive, *directory, *entry, std::min(max_bytes, kMaxOutput));
}

}  // namespace marbloom
