// Prints the answer a screen reader must hear for every row and both sexes,
// "ROW WEIGHT_SEX HEIGHT_SEX<TAB>ANSWER" a line, from the values written out
// under tests/shared, for the tests that drive the real program from Python.
#include <cstdio>

#include "expected_values.h"

int main() {
    for (std::size_t row = 0; row < antropo::expected::kAges.size(); ++row)
        for (std::size_t weightSex = 0; weightSex < 2; ++weightSex)
            for (std::size_t heightSex = 0; heightSex < 2; ++heightSex)
                std::printf("%zu %zu %zu\t%s\n", row, weightSex, heightSex,
                            antropo::expected::answer(row, weightSex, heightSex).c_str());
}
