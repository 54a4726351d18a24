/*
 * Hands the command-line arguments to Startup::Main and exits with its result.
 */
#include "shell/Startup.h"

int main(int argc, char* argv[]) { return veltmark::Startup::Main(argc, argv); }
