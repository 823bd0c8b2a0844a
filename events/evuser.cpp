#include "evuser.h"

#include <cstring>

#include "crlfiter.h"
#include "srcwriter.h"

const char* evuser::summary()
{
    return "ExecuteUserCode(...)";
}

// The author's lines as they are: each line whole, however long.
int evuser::emitcode(srcwriter* w)
{
    crlfiter it;
    for (it.begin(txt.text()); it.more(); it.next()) {
        int n = it.crlf ? (int)(it.crlf - it.line) : (int)strlen(it.line);
        char* buf = new char[n + 1];
        it.get(buf, n + 1);
        w->line(buf);
        delete[] buf;
    }
    return 1;
}
