// Database update archives built entry by entry, as a hand-written ZIP
// writer can make them: every kind of entry (a database, the version file,
// another file, a folder, a name outside the folder), stored or deflated,
// with a checksum and a size that are right, wrong or 0. The archive goes in
// place as a database update puts it (PutUpdateInPlace, with the content
// checks). An archive is taken only when every entry's checksum and size are
// those of its bytes, and then the folder holds each entry's bytes; a refused
// archive leaves the folder as it was.
//
// Input: entries one after the other, each two bytes and its content.
//   byte 0: bits 0-2 the name (kNames), bit 3 deflated, bits 4-5 the stored
//           checksum (0 and 3 right, 1 wrong, 2 zero), bits 6-7 the stored
//           size (0 right, 1 one less, 2 one more, 3 zero);
//   byte 1: bits 0-5 the content's length in the input (0-63), bits 6-7 what
//           the content is (0 those bytes, 1 a whole database, 2 a whole
//           version file, 3 those bytes behind a database's first half).

#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "files/UpdateRules.h"
#include "fuzz/fuzz_support.h"
#include "platform/rtl/SysUtils.h"

namespace fs = std::filesystem;

namespace {

const char* const kNames[] = {
    "car_settings.db3", "esc_settings.db3", "version_control.xml", "help/a.txt", "help/",
    "filter.ini",       "help\\b.txt",      "../outside.txt"};

const char kLiveVersion[] =
    "<VersionControl><Software><Version>V1.0.0</Version></Software><Database><Version>"
    "2019-03-15</Version></Database></VersionControl>";
const char kNewVersion[] =
    "<VersionControl><Software><Version>V1.0.0</Version></Software><Database><Version>"
    "2019-04-01</Version></Database></VersionControl>";

// A small whole model database (the tables the program reads, one model),
// made once.
const std::string& DatabaseImage() {
  static const std::string image = [] {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "create table splash (key integer primary key, title text not null);"
                 "create table controller (key integer primary key, name text not null,"
                 " splash_key integer not null);"
                 "create table software (key integer primary key, version text, bootloader blob,"
                 " bootloader_version text, controller_key integer not null);"
                 "create table dbversion (name text not null);"
                 "insert into splash values (1, 'CAR_ESC');"
                 "insert into dbversion values ('2019-04-01');",
                 nullptr, nullptr, nullptr);
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    std::string copy(reinterpret_cast<const char*>(bytes), size_t(size));
    sqlite3_free(bytes);
    sqlite3_close(db);
    return copy;
  }();
  return image;
}

struct TEntry {
  std::string Name;
  std::string Content;
  bool Deflated = false;
  uint32_t Crc = 0;   // as stored
  uint32_t Size = 0;  // as stored
  bool Consistent() const {
    const uint32_t crc =
        crc32(0, reinterpret_cast<const Bytef*>(Content.data()), uInt(Content.size()));
    return Crc == crc && Size == Content.size();
  }
};

std::vector<TEntry> ReadEntries(const uint8_t* data, size_t size) {
  std::vector<TEntry> entries;
  size_t at = 0;
  while (at + 2 <= size && entries.size() < 12) {
    const uint8_t how = data[at], what = data[at + 1];
    at += 2;
    const size_t length = std::min<size_t>(what & 63, size - at);
    std::string bytes(reinterpret_cast<const char*>(data + at), length);
    at += length;
    TEntry e;
    e.Name = kNames[how & 7];
    switch (what >> 6) {
      case 0:
        e.Content = bytes;
        break;
      case 1:
        e.Content = DatabaseImage();
        break;
      case 2:
        e.Content = kNewVersion;
        break;
      default:
        e.Content = DatabaseImage().substr(0, DatabaseImage().size() / 2) + bytes;
    }
    e.Deflated = how & 8;
    const uint32_t crc =
        crc32(0, reinterpret_cast<const Bytef*>(e.Content.data()), uInt(e.Content.size()));
    const int crcMode = (how >> 4) & 3;
    e.Crc = crcMode == 1 ? crc ^ 0x5A5A5A5Au : crcMode == 2 ? 0 : crc;
    const int sizeMode = how >> 6;
    const uint32_t real = uint32_t(e.Content.size());
    e.Size = sizeMode == 1 ? real - 1 : sizeMode == 2 ? real + 1 : sizeMode == 3 ? 0 : real;
    entries.push_back(e);
  }
  return entries;
}

std::string RawDeflate(const std::string& bytes) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, uLong(bytes.size())) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = uInt(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i) & 0xFF);
}

// The archive of the entries: local headers with their data, the central
// directory, its end.
std::string ZipOf(const std::vector<TEntry>& entries) {
  std::string zip, central;
  for (const TEntry& e : entries) {
    const std::string data = e.Deflated ? RawDeflate(e.Content) : e.Content;
    const uint32_t offset = uint32_t(zip.size());
    const auto fields = [&](std::string& out) {
      Put(out, 20, 2);                  // version needed
      Put(out, 0, 2);                   // flags
      Put(out, e.Deflated ? 8 : 0, 2);  // method
      Put(out, 0, 4);                   // time and date
      Put(out, e.Crc, 4);
      Put(out, uint32_t(data.size()), 4);
      Put(out, e.Size, 4);
      Put(out, uint32_t(e.Name.size()), 2);
      Put(out, 0, 2);  // extra field
    };
    Put(zip, 0x04034B50, 4);
    fields(zip);
    zip += e.Name + data;
    Put(central, 0x02014B50, 4);
    Put(central, 20, 2);  // version made by
    fields(central);
    Put(central, 0, 2);  // comment
    Put(central, 0, 2);  // disk
    Put(central, 0, 2);  // internal attributes
    Put(central, e.Name.back() == '/' ? 0x10 : 0, 4);
    Put(central, offset, 4);
    central += e.Name;
  }
  const uint32_t start = uint32_t(zip.size());
  zip += central;
  Put(zip, 0x06054B50, 4);
  Put(zip, 0, 4);  // disks
  Put(zip, uint32_t(entries.size()), 2);
  Put(zip, uint32_t(entries.size()), 2);
  Put(zip, uint32_t(central.size()), 4);
  Put(zip, start, 4);
  Put(zip, 0, 2);  // comment
  return zip;
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), folder).string()] =
        entry.is_directory() ? "<folder>" : std::string{std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::vector<TEntry> entries = ReadEntries(Data, Size);
  if (entries.empty()) return 0;
  const fs::path root =
      fs::temp_directory_path() / ("esctool_fuzz_entries_" + std::to_string(getpid()));
  const fs::path folder = root / "program";
  fs::remove_all(root);
  fs::create_directories(folder);
  std::ofstream(folder / "car_settings.db3", std::ios::binary) << DatabaseImage();
  std::ofstream(folder / VersionFileName, std::ios::binary) << kLiveVersion;
  const std::string archive = (root / "_dbupdate.zip").string();
  std::ofstream(archive, std::ios::binary) << ZipOf(entries);
  const auto before = Snapshot(folder);
  try {
    PutUpdateInPlace({archive}, {}, folder.string() + "/", {"Database", "2019-04-01"});
  } catch (const Exception&) {
    FuzzCheck(Snapshot(folder) == before, "a refused archive changed the folder");
    fs::remove_all(root);
    return 0;
  }
  // Taken: every entry was what it said, and the folder holds the last
  // entry of each name.
  std::map<std::string, std::string> expected = before;
  for (const TEntry& e : entries) {
    FuzzCheck(e.Consistent(), "an entry whose checksum or size is not its bytes' was taken");
    FuzzCheck(e.Name.find("..") == std::string::npos, "an entry outside the folder was taken");
    std::string name = e.Name;
    for (char& c : name)
      if (c == '\\') c = '/';
    if (name.back() == '/') {
      FuzzCheck(e.Content.empty(), "a folder's entry with bytes was taken");
      name.pop_back();
      expected[name] = "<folder>";
      continue;
    }
    for (size_t slash = name.find('/'); slash != std::string::npos;
         slash = name.find('/', slash + 1))
      expected[name.substr(0, slash)] = "<folder>";
    expected[name] = e.Content;
  }
  FuzzCheck(Snapshot(folder) == expected, "the folder does not hold what the archive holds");
  fs::remove_all(root);
  return 0;
}
