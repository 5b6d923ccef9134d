/*
 * Passes the process arguments to tribe_main and returns its status.
 */
#include "app/command_line.hpp"

int main(int argc, char** argv) { return tribe_main(argc, argv); }
