#include "evwelcome.h"

const char* evwelcome::summary()
{
    return "Welcome(...)";
}

int evwelcome::fields(evfields* f)
{
    return f->text(text) && f->num(sfm);
}
