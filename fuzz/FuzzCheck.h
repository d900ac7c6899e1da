#pragma once

#include <cstdio>
#include <cstdlib>

// A failed invariant stops the run the way a crash does, so that libFuzzer
// keeps the input that broke it.
#define FUZZ_CHECK(condition, what)                                                              \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", __FILE__, __LINE__, what, \
                         #condition);                                                            \
            std::abort();                                                                        \
        }                                                                                        \
    } while (false)
