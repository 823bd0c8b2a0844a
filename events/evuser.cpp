/*
 * Copies the user's text line by line into the generated source, and sets a font of its own on the
 * code edit while the page is shown.
 */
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
        // The last line may lack a CR LF, so strlen measures it. For "a", CR LF, "bc", n is 1 and
        // then 2; the extra byte holds the terminating null.
        int n = it.crlf ? (int)(it.crlf - it.line) : (int)strlen(it.line);
        char* buf = new char[n + 1];
        it.get(buf, n + 1);
        w->line(buf);
        delete[] buf;
    }
    return 1;
}

// The edit page: the code in a fixed-pitch font.
#include "evpage.h"
#include "fontobj.h"

namespace {

const evitem useritems[] = {
    { 128, dactl::kedit, cktext4k, fdstr, evfield(evuser, code()), 0, 0 },
};

class userpage : public evitempage {
public:
    userpage() : evitempage("DLGEVUSERCODE", useritems, 1), font("Courier New", -9, 0, 0, 0) {}
    void onshown() override
    {
        evitempage::onshown();
        if (font.pointstopixels(host))
            font.setonwindow(GetDlgItem(host, 128));
    }
    void onhidden() override
    {
        // The edit has to let go of the font before it is destroyed.
        font.restore();
        font.destroy();
        evitempage::onhidden();
    }
    fontobj font;
};

}

evpage* evuserpage()
{
    return new (std::nothrow) userpage;
}
