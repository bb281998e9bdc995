// k58627: the command-line host. Everything it does is in the player library.
#include <iostream>
#include <string>
#include <vector>

#include "player/CommandLine.h"
#include "player/Interruption.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  k58627::player::watchForInterruption();
  try {
    return k58627::player::runCommandLine(args, k58627::player::defaultHostSetup(), std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "k58627: " << e.what() << "\n";
    return 2;
  }
}
