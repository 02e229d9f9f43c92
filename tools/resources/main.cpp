// velquara-resources: lists the resources built into the game, or writes one out.
//   velquara-resources list
//   velquara-resources extract NAME FILE
//   velquara-resources tables --json
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/Bmp565.h"
#include "platform/Wav.h"
#include "resources/Embedded.h"
#include "tools/resources/TablesJson.h"

namespace {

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
  return 0;
}

int Extract(const velquara::IResources& resources, std::string_view name, const char* path) {
  const velquara::ResourceView* r = resources.Find(name);
  if (r == nullptr) {
    std::cerr << "velquara-resources: no resource named \"" << name << "\"\n";
    return 1;
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(r->bytes.data()),
            static_cast<std::streamsize>(r->bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "velquara-resources: cannot write " << path << '\n';
    return 1;
  }
  return 0;
}

// The art generators and the end-to-end script read the game's tables from here; a cut-off
// copy must not pass for the tables, so a failed write fails the run.
int Tables() {
  const std::string json = velquara::TablesJson();
  errno = 0;
  const bool written = std::fwrite(json.data(), 1, json.size(), stdout) == json.size();
  if (!written || std::fflush(stdout) != 0) {
    std::cerr << "velquara-resources: cannot write the tables: " << std::strerror(errno) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const velquara::EmbeddedResources resources;
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "list" && argc == 2) return List(resources);
  if (command == "extract" && argc == 4) return Extract(resources, argv[2], argv[3]);
  if (command == "tables" && argc == 3 && std::string_view(argv[2]) == "--json") return Tables();
  std::cerr << "usage: velquara-resources list\n"
               "       velquara-resources extract NAME FILE\n"
               "       velquara-resources tables --json\n";
  return 2;
}
