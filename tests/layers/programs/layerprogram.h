// What the layer programs share: a failed expectation names itself and ends the
// program with status 1.
#ifndef LAYERPROGRAM_H
#define LAYERPROGRAM_H

#include <cstdio>
#include <cstdlib>

#define LAYER_EXPECT(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition);         \
            std::exit(1);                                                                          \
        }                                                                                          \
    } while (false)

#endif
