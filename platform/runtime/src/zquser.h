// The author's own declarations for the "Execute user code" steps. This file
// is copied into the user directory once and never replaced: edit it there.
#ifndef __ZQUSER_H
#define __ZQUSER_H

#endif
