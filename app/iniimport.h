// The entries of an existing INI file as new "Set an INI entry" events: one
// per key=value line, in file order, with the section of the header above it.
// The file is read as bytes and split into lines as the install engine's INI
// editor splits it; names, keys and values are kept whole.
#pragma once

class dstring;
class event;

// A new[] array of the new events ended by null (the caller owns both), or
// null when the file cannot be read, memory ran out or the file cannot be
// taken as it is; nothing is left over then. count receives the number of
// events. A file that cannot be taken has its reason in why: UTF-16 text, a
// line (not a comment) that holds a NUL byte, or a section name, key or value
// longer than a project file keeps; the reason names the file and the line.
event** readini(const char* path, int* count, dstring* why);

// readini, and the author is told the reason in an error box.
event** importini(const char* path, int* count);
