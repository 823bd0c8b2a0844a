// The entries of an existing INI file as new "Set an INI entry" events: one
// per key=value line, in file order, with the section of the header above it.
#pragma once

class event;

// A new[] array of the new events ended by null (the caller owns both), or
// null when the file cannot be read or memory ran out; nothing is left over
// then. count receives the number of events.
event** importini(const char* path, int* count);
