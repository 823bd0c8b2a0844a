#include "evsetreg.h"

const char* evsetreg::summary()
{
    return fmtsummary("SetRegKey(%s, %s, ...)", key.text(), name.text());
}

// Files with 2-byte integers come from the 16-bit world, where the registry
// had one root and nameless values: they hold only the key path and the value.
int evsetreg::savefields(obstrm* s)
{
    if (s->shortint)
        return s->writedstr(key) && s->writedstr(value);
    return evrecord::savefields(s);
}

int evsetreg::loadfields(ibstrm* s)
{
    if (s->shortint) {
        root = 1;
        vtype = 0;
        name.clear();
        return s->readdstr(&key) && s->readdstr(&value);
    }
    return evrecord::loadfields(s);
}

int evsetreg::fields(evfields* f)
{
    return f->num(root) && f->num(vtype) && f->text(key) && f->text(name) && f->text(value);
}

// The edit page: the registry-value part of the dialog.
#include "setregmx.h"

namespace {

class setregpage : public evpage {
public:
    setregpage() { mx.linkpages(this); }
    const char* templatename() override { return "DLGEVSETREG32"; }
    void onshown() override { mx.createcontrols(host); }
    void onhidden() override { mx.items.unbind(); }
    int bind(event* e, lecctl** controls, lecval** values) override
    {
        return mx.bind(e, controls, values, this);
    }
    int command(UINT msg, WPARAM wp, LPARAM lp) override
    {
        return mx.oncommand(msg, wp, lp, owner);
    }
    setregmx mx;
};

}

evpage* evsetregpage()
{
    return new (std::nothrow) setregpage;
}
