// The variable events by what they declare: one result variable (default "x")
// declared as an integer or a text variable, alone or with an expression
// (default "0").
#pragma once

#include "event.h"

class evintvar : public evvar {
public:
    evintvar() { txt.set("x"); }
    void declarevars(varcollector* c) override { c->declareint(txt.text()); }
};

class evtextvar : public evvar {
public:
    evtextvar() { txt.set("x"); }
    void declarevars(varcollector* c) override { c->declaretext(txt.text()); }
};

class evintexp : public evvarexp {
public:
    evintexp() { txt1.set("x"); txt2.set("0"); }
    void declarevars(varcollector* c) override { c->declareint(txt1.text()); }
};

class evtextexp : public evvarexp {
public:
    evtextexp() { txt1.set("x"); txt2.set("0"); }
    void declarevars(varcollector* c) override { c->declaretext(txt1.text()); }
};
