// The upgrade of an old (2.2) project into a current document, and the run
// of the converter program over one command line.
#pragma once

#include <string>
#include <vector>
#include "zqdoc22.h"
#include "zqdoc.h"

// What an upgrade could not take over: the records it left out, each with
// its reason, and the first text too long for a current project.
struct upnotes {
    std::vector<std::string> leftout;
    std::string toolong;        // where the text came from and its length
};

// Build doc from old as a new project saved at outpath, but with neither the
// default screen texts nor the default script. upconvok, also when records
// were left out (named in notes); upconvtoolong with the text in notes;
// upconvnomem when memory runs out; upconvbad when the new document cannot
// be made at outpath.
int upgrade(const zqdoc22& old, zqdoc& doc, const char* outpath, upnotes* notes);

// The converter's exit statuses.
enum {
    upconvok = 0,
    upconvusage = 1,
    upconvbad = 2,          // the old file is unreadable or invalid
    upconvnomem = 3,        // out of memory, or an install source over 259 characters
    upconvsavefail = 4,
    upconvleftout = 5,      // converted, but records were left out (the author is told which)
    upconvself = 6,         // refused: the old file is the output "v30.inf" itself
    upconvtoolong = 7,      // refused: a text too long for a current project
};

// How the converter tells the author something: the program shows a box.
typedef void (*upconvtell)(const char* text);

// A box without owner or caption (the system's default caption), one OK.
void upconvbox(const char* text);

// One run of the converter on its command line (the path of the old file,
// in one pair of quotes or none): read it, upgrade it and save "v30.inf"
// beside it, telling the author through tell what it refuses or leaves out.
// A failure leaves any existing "v30.inf" as it was.
int upconvrun(const char* cmdline, zqdoc22& old, zqdoc& doc, upconvtell tell = upconvbox);
