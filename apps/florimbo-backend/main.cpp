// florimbo-backend: the game's backend service as a standalone program.
#include <iostream>

int main() {
    std::cerr << "florimbo-backend: not built yet\n";
    return 1;
}
