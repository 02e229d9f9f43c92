#include <iostream>

#include "tools/replay/Script.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return velquara::ReplayMain(argc, argv, std::cin, std::cout, std::cerr);
}
