#include "evmsgbox.h"

const char* evmsgbox::summary()
{
    return "MessageBox(...)";
}

void evmsgbox::copyfrom(const event* other)
{
    const evmsgbox* o = static_cast<const evmsgbox*>(other);
    help = o->help;
    prompt.assign(o->prompt);
}

int evmsgbox::savefields(obstrm* s)
{
    return s->writeint(help) && s->writedstr(prompt);
}

int evmsgbox::loadfields(ibstrm* s)
{
    return s->readint(&help) && s->readdstr(&prompt);
}
