// Finding and running the tests' helper program.
#pragma once

#include <map>
#include <string>
#include <vector>

// The helper's path: beside the running test program.
std::string probepath();
// Run a command line, wait for it and collect its standard output; the exit
// code, or -1 when it could not be started.
int runcapture(const std::string& cmdline, std::string* out);

// A registry value as Wine's reg.exe lists it.
struct regvalue {
    std::string type, data;
};

// The values and subkeys reg.exe lists for a key (the independent reader of
// what the tests wrote); found is false when it finds no key.
struct regquery {
    bool found = false;
    std::map<std::string, regvalue> values;
    std::vector<std::string> subkeys;
    explicit regquery(const std::string& key);
};
