#include <cstdio>

int main() {
    std::puts("Sudoku Varno: the game window is not built yet.");
    return 0;
}
