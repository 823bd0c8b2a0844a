// Projects for the make tests: a folder of source files of every kind (text,
// random, patterned, empty, in a subfolder), one install-file event over all
// of them, and the current style's directories below the fixture's folder.
#pragma once

#include <string>
#include <vector>
#include "bstl.h"

struct mkopts {
    int diskette = 0;           // 1: the "Diskette Package" style
    int selfextract = 0;
    int clusters = 0;           // with diskette: a tiny geometry when nonzero
    int clustersize = 512;
    int compressed = 1;         // 0: files stored as they are
};

// The source files below dir\src and the project dir\p.inf, saved; thedoc
// holds it. 0 when something could not be made.
int makefixture(const std::string& dir, const mkopts& o);
// Write a source file of n bytes: 0 text-like, 1 random, 2 patterned.
int writesource(const std::string& path, int kind, int n, unsigned seed);
bstl* curstyle();
// Every file below dir, by its name relative to dir ("sub\\a.txt").
std::vector<std::string> filesbelow(const std::string& dir);
// Every file location of the current style as one JSON text.
std::string locationsjson();
