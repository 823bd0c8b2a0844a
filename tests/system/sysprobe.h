// Finding and running the tests' helper program.
#pragma once

#include <string>

// The helper's path: beside the running test program.
std::string probepath();
// Run a command line, wait for it and collect its standard output; the exit
// code, or -1 when it could not be started.
int runcapture(const std::string& cmdline, std::string* out);
