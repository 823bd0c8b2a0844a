// Attaching a job's strategies in one call, for the tests.
#pragma once

#include "xferjob.h"

inline void attach(xferjob& job, xfsource* s, xfcompare* c, xftarget* t, xfprogress* p = 0)
{
    job.setsource(s);
    job.setcompare(c);
    job.settarget(t);
    job.setprogress(p);
}
