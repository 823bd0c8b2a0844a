#include "evmsgbox.h"

const char* evmsgbox::summary()
{
    return "MessageBox(...)";
}

int evmsgbox::fields(evfields* f)
{
    return f->num(help) && f->text(prompt);
}
