// The upgrade of an old (2.2) project into a current document, and the run
// of the converter program over one command line.
#pragma once

#include "zqdoc22.h"
#include "zqdoc.h"

// Build doc from old as a new project saved at outpath, but with neither the
// default screen texts nor the default script. 0 when memory runs out or an
// old text does not fit the field it goes to.
int upgrade(const zqdoc22& old, zqdoc& doc, const char* outpath);

// The converter's exit statuses.
enum { upconvok = 0, upconvusage = 1, upconvbad = 2, upconvnomem = 3, upconvsavefail = 4 };

// The usage box, without owner or caption.
void upconvusagebox();

// One run of the converter on its command line (the path of the old file,
// in one pair of quotes or none): read it, upgrade it and save "v30.inf"
// beside it. A failure leaves any existing "v30.inf" as it was.
int upconvrun(const char* cmdline, zqdoc22& old, zqdoc& doc);
