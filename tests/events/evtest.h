// What the event tests share: the registry set up once per program, the error
// boxes of the kinds recorded instead of shown, and stream helpers.
#pragma once

#include <string>
#include <vector>

#include "event.h"
#include "memstrm.h"

namespace evt {

// The texts of the error boxes raised since the last clearerrors().
const std::vector<std::string>& errors();
void clearerrors();

// The bytes an event writes (type id not included).
std::vector<unsigned char> saved(event* e, int shortint = 0);

// Read an event's stream form with the given file version and integer width;
// the stream must be used up exactly.
int loadall(event* e, const std::vector<unsigned char>& bytes, int version = 302,
            int shortint = 0);

// The base fields of a new event (two ints and the strings "1" and "") and
// their size.
void writebase(obsmem* o);
const size_t basesize = 4 + 4 + 2 + 1;

// A new event of the type through the registry.
event* make(int type);

}
