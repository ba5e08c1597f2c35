#include <cstdio>

int main() {
    std::puts("gorlanveil");
    return 0;
}
