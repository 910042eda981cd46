/*
 * Prints the place and the message to stderr and aborts when a condition is false, in every build,
 * since NDEBUG plays no part.
 */
#pragma once
// Engine misuse is a programming error: stop with a message that names the misuse.
#include <cstdio>
#include <cstdlib>

// The do/while (0) makes the macro a single statement, so it can stand with its semicolon in an
// unbraced if/else.
#define MW_ASSERT(cond, msg)                                                                      \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            std::fprintf(stderr, "motoway: engine misuse at %s:%d: %s\n", __FILE__, __LINE__,    \
                         msg);                                                                    \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)
