#include "evuser.h"

const char* evuser::summary()
{
    return "ExecuteUserCode(...)";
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
