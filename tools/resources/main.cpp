// velquara-resources: lists the resources built into the game, or writes one out.
//   velquara-resources list
//   velquara-resources extract NAME FILE
//   velquara-resources tables --json
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/Printable.h"
#include "platform/support/Bmp565.h"
#include "platform/support/Wav.h"
#include "resources/Embedded.h"
#include "tools/common/AtomicFile.h"
#include "tools/common/Output.h"
#include "tools/resources/TablesJson.h"

namespace {

// Prints one tab-separated line per resource: name, kind and byte size, then for pictures and
// sounds a description read from the header, or "damaged" when the header cannot be read. Fonts
// get only their size.
int List(const velquara::IResources& resources) {
  for (const auto& r : resources.All()) {
    std::cout << r.name << '\t';
    if (r.kind == velquara::ResourceKind::Picture) {
      velquara::Bmp565Header h;
      std::cout << "picture\t" << r.bytes.size() << '\t';
      if (velquara::ReadBmp565Header(r.bytes, h)) {
        std::cout << h.width << 'x' << h.height << " RGB565";
      } else {
        std::cout << "damaged";
      }
    } else if (r.kind == velquara::ResourceKind::Sound) {
      velquara::WavFormat f;
      std::cout << "sound\t" << r.bytes.size() << '\t';
      std::cout << (velquara::ReadWavHeader(r.bytes, f) ? velquara::DescribeWav(f) : "damaged");
    } else {
      std::cout << "font\t" << r.bytes.size();
    }
    std::cout << '\n';
  }
  // The check runs once, after every line is printed. A damaged resource never changes the status;
  // only this result does.
  return velquara::StandardOutputWritten(std::cerr, "velquara-resources") ? 0 : 1;
}

int Extract(const velquara::IResources& resources, std::string_view name, const char* path) {
  const velquara::ResourceView* r = resources.Find(name);
  if (r == nullptr) {
    std::cerr << "velquara-resources: no resource named " << velquara::Quoted(name) << '\n';
    return 1;
  }
  // An empty string from WriteWholeFile means success. Any other text is the reason, printed after
  // the quoted path.
  const std::string fault = velquara::WriteWholeFile(path, r->bytes.data(), r->bytes.size());
  if (!fault.empty()) {
    std::cerr << "velquara-resources: " << velquara::Quoted(path) << ": " << fault << '\n';
    return 1;
  }
  return 0;
}

// The art generators and the end-to-end script read the game's tables from here; a cut-off
// copy must not pass for the tables, so a failed write fails the run.
int Tables() {
  const std::string json = velquara::TablesJson();
  // errno is cleared so that strerror describes a failure from this fwrite or fflush rather than
  // an earlier one.
  errno = 0;
  const bool written = std::fwrite(json.data(), 1, json.size(), stdout) == json.size();
  // stdout is buffered, so a write error may only show when it is flushed. Without the fflush, a
  // full or closed output could still end with status 0.
  if (!written || std::fflush(stdout) != 0) {
    std::cerr << "velquara-resources: cannot write the tables: " << std::strerror(errno) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const velquara::EmbeddedResources resources;
  // With no argument, command is empty and matches none of the three forms, so the usage text is
  // printed.
  const std::string_view command = argc > 1 ? argv[1] : "";
  const bool list = command == "list" && argc == 2;
  const bool tables = command == "tables" && argc == 3 && std::string_view(argv[2]) == "--json";
  // Only the commands that write to standard output check it first. extract writes to a file, so
  // it runs even when standard output is closed.
  if ((list || tables) && !velquara::StandardOutputOpen()) {
    std::cerr << "velquara-resources: standard output is closed\n";
    return 1;
  }
  if (list) return List(resources);
  if (tables) return Tables();
  // Each command needs its exact argument count. Extra or missing arguments fall through to the
  // usage text.
  if (command == "extract" && argc == 4) return Extract(resources, argv[2], argv[3]);
  std::cerr << "usage: velquara-resources list\n"
               "       velquara-resources extract NAME FILE\n"
               "       velquara-resources tables --json\n";
  // Status 2 marks a usage error, kept apart from 1 for a command that failed.
  return 2;
}
