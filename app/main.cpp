/*
 * Passes the arguments and the standard streams to app::Main and exits with its result.
 */
#include <iostream>

#include "app/run.h"

int main(int argc, char** argv) {
    return app::Main({argv, argv + argc}, std::cout, std::cerr);
}
