// Registry values of an exported registry file as new "Set a registration
// key" events: the converter program turns the .reg file into a record file
// in the temporary folder, which is read and deleted.
#pragma once

class dstring;
class event;

// What one import brought: the events (a new[] array ended by null that the
// caller takes with its events, or null), their number, the number the record
// file announced, and the converter's own message when it refused the file.
struct regimported {
    event** events = 0;
    int count = 0;
    int announced = 0;
    int started = 0;            // the converter ran
    int exitcode = 0;
    int oom = 0;                // memory ran out: nothing was kept
    char message[512] = "";
};

// Run the converter (a program path) on the .reg file and read what it wrote;
// the record file is gone afterwards whatever happened.
void importreg(const char* converter, const char* regfile, regimported* out);

// The records of a record file; out->announced and the events read before
// the first damaged or unknown record.
void readrecords(const char* path, regimported* out);

// The import's outcome for the author: 0 when there is nothing to say, else
// 1 and the message.
int regreport(const regimported& r, const char* regfile, dstring* text);
